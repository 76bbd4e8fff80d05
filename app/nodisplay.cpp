#include "app/nodisplay.h"

#include "seam/workarounds.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quenlith::app {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler passOn = nullptr;
std::vector<HeldMessage>& held() {
    static std::vector<HeldMessage> messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        held().push_back({type, QByteArray(context.category), message});
        return;
    }
    QStringList texts;
    for (const HeldMessage& earlier : held()) texts << earlier.text;
    texts << message;
    // The only fatal message while the display opens is the one about the platform.
    const QByteArray line = cannotOpenDisplayLine(texts).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

DisplayOpening::DisplayOpening() { passOn = qInstallMessageHandler(holdMessage); }

DisplayOpening::~DisplayOpening() {
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : held()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        passOn(message.type, context, message.text);
    }
    held().clear();
}

QString cannotOpenDisplayLine(const QStringList& qtMessages) {
    static const QRegularExpression display(QStringLiteral("^could not connect to display (.*)$"));
    static const QRegularExpression plugin(QStringLiteral("Could not load the Qt platform plugin \"([^\"]*)\""));
    QString name;
    QString platform;
    for (const QString& message : qtMessages) {
        if (const auto found = display.match(message); found.hasMatch()) name = found.captured(1).trimmed();
        if (const auto found = plugin.match(message); found.hasMatch() && platform.isEmpty()) platform = found.captured(1);
    }
    const QString line = QStringLiteral("quenlith: cannot open display");
    if (!name.isEmpty()) return line + u' ' + name;
    if (platform == u"xcb") return line + QStringLiteral(" (none is set)");
    if (!platform.isEmpty()) return line + QStringLiteral(" (Qt platform \"%1\")").arg(platform);
    return line;
}

QString unusableDisplayLine() {
    if (!kQtWorkarounds) return {};
    constexpr int kFewestBits = 16;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->depth() < kFewestBits)
            return QStringLiteral("quenlith: the display has %1 bits a pixel; the program needs at least %2")
                .arg(screen->depth())
                .arg(kFewestBits);
    return {};
}

}  // namespace quenlith::app
