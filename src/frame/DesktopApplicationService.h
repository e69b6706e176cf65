#pragma once
// One program per desktop session: the first window program owns the name
// "com.corvella.Corvella" on the session bus and answers the desktop's
// org.freedesktop.Application calls (Activate, Open, ActivateAction); a later start finds
// the name, hands its file over with Open (or asks for Activate) and ends.  Without a
// session bus, or with --new-instance, every start is a program of its own, as before.

#include <QDBusContext>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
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
  // Local files (file: addresses) open as a database dropped on the frame does; other
  // addresses are ignored.
  void Open(const QStringList& uris, const QVariantMap& platformData);
  // The program has no actions: answered with an error.
  void ActivateAction(const QString& action, const QVariantList& parameter,
                      const QVariantMap& platformData);

 private:
  // Runs the pending calls once the frame exists.
  void Serve();
  void ServeLater();
  void BringToFront(const QVariantMap& platformData);

  QPointer<TDatabaseListView> frame_;
  bool registered_ = false;
  // Calls that came before the frame existed: files to open and whether to activate.
  QStringList pendingFiles_;
  QVariantMap pendingPlatformData_;
  bool pendingActivate_ = false;
};

}  // namespace corvella
