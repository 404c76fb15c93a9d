#pragma once

// The most memory this process has held so far (VmHWM), in MB; 0 where it cannot be read.
// Tests compare it before and after a step to bound what that step may take.
long PeakMegabytes();
