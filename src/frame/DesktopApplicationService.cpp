#include "frame/DesktopApplicationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "engine/TranslatableText.h"
#include "engine/UserPrompts.h"
#include "frame/ExchangeCommands.h"
#include "frame/FileCommands.h"
#include "frame/HandedOverFiles.h"
#include "frame/RecoveryCopies.h"
#include "frame/TDatabaseListView.h"
#include "views/QtPath.h"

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
    for (const std::string& file : files) uris << QtPath::ToUrl(file).toString(QUrl::FullyEncoded);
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
  pending_.push_back({{}, platformData});
  ServeLater();
}

void DesktopApplicationService::Open(const QStringList& uris, const QVariantMap& platformData) {
  pending_.push_back({uris, platformData});
  ServeLater();
}

void DesktopApplicationService::ActivateAction(const QString& action, const QVariantList&,
                                               const QVariantMap&) {
  if (calledFromDBus()) {
    sendErrorReply(QDBusError::NotSupported, "The program has no action " + action);
  }
}

void DesktopApplicationService::ServeLater(int delayMs) {
  if (serveScheduled_) return;
  serveScheduled_ = true;
  QTimer::singleShot(delayMs, this, [this] {
    serveScheduled_ = false;
    Serve();
  });
}

void DesktopApplicationService::Serve() {
  if (!frame_ || pending_.empty()) return;
  if (frame_->IsBusy()) {
    ServeLater(kBusyRetryMs);
    return;
  }
  const Request request = std::move(pending_.front());
  pending_.pop_front();
  {
    TDatabaseListView::BusyScope busy(*frame_);
    // The window comes forward first, so that what the opens ask is seen over it.
    BringToFront(request.platformData);
    // A program that died since this one started left its work to be offered.
    if (RecoveryCopies* recovery = frame_->Recovery()) recovery->OfferRecoveredDatabases();
    if (frame_ && !request.uris.isEmpty()) OpenFiles(request.uris);
  }
  if (!pending_.empty()) ServeLater();
}

void DesktopApplicationService::OpenFiles(const QStringList& uris) {
  HandedOverFiles files(uris);
  for (const std::string& path : files.Databases()) {
    if (!frame_) return;
    if (frame_->FindFreeSlot() < 0) {
      files.Refuse(path, CORVELLA_TEXT("Core", "too many databases are open already"));
      continue;
    }
    frame_->Files().OpenDroppedFile(path);
  }
  // One import offered, as for a file dropped on the frame.
  for (std::size_t i = 0; i < files.Imports().size(); ++i) {
    if (i == 0 && frame_) {
      frame_->Exchange().FilesDropped({files.Imports()[0]});
    } else {
      files.Refuse(files.Imports()[i],
                   CORVELLA_TEXT("Core", "only one file is imported at a time"));
    }
  }
  if (frame_ && files.HasProblems()) {
    frame_->Prompts().ShowMessage(files.Summary(), CORVELLA_TEXT("Core", "ERROR"),
                                  MessageIcon::Warning);
  }
}

void DesktopApplicationService::BringToFront(const QVariantMap& platformData) {
  // On Wayland the window may come forward only with the token of the start that asked.
  // It is read while the window is activated, and goes again at once: programs started
  // later (plug-ins) must not inherit a token that was never theirs.
  const QString token = platformData.value("activation-token").toString();
  if (!token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
  // A maximised frame stays maximised; a minimised or hidden one is shown again.
  frame_->setWindowState((frame_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  frame_->show();
  frame_->raise();
  frame_->activateWindow();
  if (!token.isEmpty()) qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace corvella
