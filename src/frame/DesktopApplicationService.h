#pragma once
// One program per desktop session: the first window program owns the name
// "com.corvella.Corvella" on the session bus and answers the desktop's
// org.freedesktop.Application calls (Activate, Open, ActivateAction); a later start finds
// the name, hands its file over with Open (or asks for Activate) and ends.  Without a
// session bus, or with --new-instance, every start is a program of its own, as before.
//
// This is the one place where what comes from outside waits: a request that arrives while
// a command runs or a question waits for its answer (whose event loop would serve it) is
// kept until that ends, and requests are served one after the other.  Each hand-over also
// offers the unsaved work of a program that died meanwhile.

#include <QDBusContext>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <string>
#include <vector>

namespace corvella {

class TDatabaseListView;

class DesktopApplicationService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
 public:
  static constexpr const char* kServiceName = "com.corvella.Corvella";
  static constexpr const char* kObjectPath = "/com/corvella/Corvella";

  enum class Claim { Owned, HeldElsewhere, NoBus };

  DesktopApplicationService();
  ~DesktopApplicationService() override;

  // Offers this object on the session bus and takes the program's name.  HeldElsewhere:
  // another program has it (hand over to it); NoBus: there is no session bus to use.
  Claim ClaimName();
  // Asks the program that holds the name to open files (absolute paths) or, without files,
  // to come to the front.  The caller's activation token and startup id go along, so that
  // the desktop lets the window come forward.  False when no program answered.
  static bool HandOver(const std::vector<std::string>& files);

  // The frame that opens the files; calls that came before it are answered now.
  void Attach(TDatabaseListView& frame);

 public slots:
  // org.freedesktop.Application.  They answer at once and do their work from the event
  // loop: an open may ask for a password, and the caller must not wait for that.
  void Activate(const QVariantMap& platformData);
  // Local database files (file: addresses) open as a database dropped on the frame does,
  // another file is offered for import as a dropped one is; what cannot be taken (not a
  // regular file, not a database, not local) is told in one message for the request.
  void Open(const QStringList& uris, const QVariantMap& platformData);
  // The program has no actions: answered with an error.
  void ActivateAction(const QString& action, const QVariantList& parameter,
                      const QVariantMap& platformData);

 private:
  struct Request {
    QStringList uris;
    QVariantMap platformData;
  };
  // How often a request waiting for a command or a question to end looks again.
  static constexpr int kBusyRetryMs = 100;

  // Runs the pending requests once the frame exists and nothing else runs.
  void Serve();
  void ServeLater(int delayMs = 0);
  void BringToFront(const QVariantMap& platformData);
  void OpenFiles(const QStringList& uris);

  QPointer<TDatabaseListView> frame_;
  bool registered_ = false;
  bool serveScheduled_ = false;
  // Requests not yet served, in the order they came.
  std::deque<Request> pending_;
};

}  // namespace corvella
