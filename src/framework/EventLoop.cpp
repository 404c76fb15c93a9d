/*
 * Handles pending Qt events on request, then calls the hook held in Hook()'s static.
 */
#include "framework/EventLoop.h"

#include <QCoreApplication>

namespace {

std::function<void()>& Hook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

namespace EventLoop {

void Yield()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // Called through a copy, so a hook may replace or remove itself while it runs.
    if (const std::function<void()> hook = Hook())
        hook();
}

void SetYieldHook(std::function<void()> hook)
{
    Hook() = std::move(hook);
}

} // namespace EventLoop
