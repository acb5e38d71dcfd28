/*
 * Checks that an address is a web address, then hands it to the hook if one is set, otherwise to
 * Qt's desktop services.
 */
#include "platform/desktop/Desktop.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <mutex>

namespace desktop {
namespace {

std::mutex gMutex;
std::function<void(const AnsiString&)> gHook;

} // namespace

bool OpenWebAddress(const AnsiString& address) {
    const QUrl url(QString::fromUtf8(address.ToUtf8()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Requiring a host also refuses a text such as "http:page", where only the scheme fits.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    // The hook is copied so that it runs without gMutex; called under the lock, a hook that sets
    // another hook would deadlock.
    std::function<void(const AnsiString&)> hook;
    {
        std::lock_guard lock(gMutex);
        hook = gHook;
    }
    if (hook) {
        hook(address);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

namespace testing {

void SetWebAddressHook(std::function<void(const AnsiString&)> hook) {
    std::lock_guard lock(gMutex);
    gHook = std::move(hook);
}

} // namespace testing
} // namespace desktop
