#include "frame/RunPdfConversion.h"

#include <QGuiApplication>
#include <cstdio>

#include "app/Conversion.h"
#include "app/TerminalPrompts.h"
#include "views/RecordViewPrintJob.h"

namespace corvella {

int RunPdfConversion(const CommandLineOptions& options) {
  // Fonts and pages need an application object, but no window is ever shown: the
  // "offscreen" platform works without a display.  Only the program's name is passed, so
  // that no argument of the command line is taken for one of Qt's own options.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static char programName[] = "corvella";
  char* qtArguments[] = {programName, nullptr};
  int qtArgumentCount = 1;
  // The toolkit's own notes (such as a missing runtime folder, which nothing here uses)
  // would only clutter what a script reads on the error stream; its errors still show.
  qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
          std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        }
      });
  QGuiApplication application(qtArgumentCount, qtArguments);

  TerminalPrompts prompts = TerminalPrompts::ForProcess();
  return RunConversion(options, prompts, &RecordViewPrintJob::PrintToPdf) ? 0 : 1;
}

}  // namespace corvella
