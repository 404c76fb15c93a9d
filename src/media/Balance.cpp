/*
 * Turns a balance setting into one gain per stereo channel.
 */
#include "media/Balance.h"

#include <algorithm>

BalanceGains BalanceFor(int balance)
{
    // Unclamped, 192 would give a left gain of -0.5.
    balance = std::clamp(balance, -128, 128);
    BalanceGains gains;
    if (balance > 0)
        gains.left = 1.0f - static_cast<float>(balance) / 128.0f;
    else if (balance < 0)
        gains.right = 1.0f + static_cast<float>(balance) / 128.0f;
    return gains;
}
