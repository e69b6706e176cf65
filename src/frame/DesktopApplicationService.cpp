#include "frame/DesktopApplicationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include "frame/FileCommands.h"
#include "frame/TDatabaseListView.h"

namespace corvella {

namespace {

constexpr const char* kInterface = "org.freedesktop.Application";
// How long a second start waits for the running program to take its files.
constexpr int kHandOverTimeoutMs = 10000;

// The tokens a launcher gives a program so that its window may come to the front.
QVariantMap CallerPlatformData() {
  QVariantMap data;
  if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty()) {
    data.insert("activation-token", QString::fromUtf8(token));
  }
  if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty()) {
    data.insert("desktop-startup-id", QString::fromUtf8(id));
  }
  return data;
}

}  // namespace

DesktopApplicationService::DesktopApplicationService() {
  setObjectName("DesktopApplicationService");
}

DesktopApplicationService::~DesktopApplicationService() {
  if (!registered_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(kServiceName);
  bus.unregisterObject(kObjectPath);
}

DesktopApplicationService::Claim DesktopApplicationService::ClaimName() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return Claim::NoBus;
  // The object comes first, so that a call arriving the moment the name is ours finds it.
  if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAllSlots)) {
    return Claim::NoBus;
  }
  if (bus.registerService(kServiceName)) {
    registered_ = true;
    return Claim::Owned;
  }
  bus.unregisterObject(kObjectPath);
  const QDBusReply<bool> held = bus.interface()->isServiceRegistered(kServiceName);
  return held.isValid() && held.value() ? Claim::HeldElsewhere : Claim::NoBus;
}

bool DesktopApplicationService::HandOver(const std::vector<std::string>& files) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  QDBusMessage call;
  if (files.empty()) {
    call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface, "Activate");
    call << CallerPlatformData();
  } else {
    QStringList uris;
    for (const std::string& file : files) {
      uris << QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file)))
                  .toString(QUrl::FullyEncoded);
    }
    call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface, "Open");
    call << uris << CallerPlatformData();
  }
  const QDBusMessage reply = bus.call(call, QDBus::Block, kHandOverTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

void DesktopApplicationService::Attach(TDatabaseListView& frame) {
  frame_ = &frame;
  ServeLater();
}

void DesktopApplicationService::Activate(const QVariantMap& platformData) {
  pendingActivate_ = true;
  pendingPlatformData_ = platformData;
  ServeLater();
}

void DesktopApplicationService::Open(const QStringList& uris, const QVariantMap& platformData) {
  for (const QString& uri : uris) {
    const QUrl url(uri);
    if (url.isLocalFile()) pendingFiles_ << url.toLocalFile();
  }
  Activate(platformData);
}

void DesktopApplicationService::ActivateAction(const QString& action, const QVariantList&,
                                               const QVariantMap&) {
  if (calledFromDBus()) {
    sendErrorReply(QDBusError::NotSupported, "The program has no action " + action);
  }
}

void DesktopApplicationService::ServeLater() {
  QTimer::singleShot(0, this, &DesktopApplicationService::Serve);
}

void DesktopApplicationService::Serve() {
  if (!frame_) return;
  const QStringList files = std::exchange(pendingFiles_, {});
  const QVariantMap platformData = std::exchange(pendingPlatformData_, {});
  // The window comes forward first, so that what the opens ask is seen over it.
  if (std::exchange(pendingActivate_, false)) BringToFront(platformData);
  for (const QString& file : files) {
    if (!frame_) return;
    frame_->Files().OpenDroppedFile(QFile::encodeName(file).toStdString());
  }
}

void DesktopApplicationService::BringToFront(const QVariantMap& platformData) {
  // On Wayland the window may come forward only with the token of the start that asked.
  if (const QString token = platformData.value("activation-token").toString(); !token.isEmpty()) {
    qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
  }
  // A maximised frame stays maximised; a minimised or hidden one is shown again.
  frame_->setWindowState((frame_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  frame_->show();
  frame_->raise();
  frame_->activateWindow();
}

}  // namespace corvella
