#pragma once

// Stereo balance on the program's scale, -128 (left only) .. 0 (centred) .. 128 (right only):
// the side away from the balance is attenuated linearly, the other side stays at full level.
struct BalanceGains {
    float left { 1.0f };
    float right { 1.0f };
};

BalanceGains BalanceFor(int balance);
