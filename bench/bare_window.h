// The platform's own floor, beside the wizard's window in the benchmark's
// process: a window the wizard's size presented from a pre-composed bitmap
// (no runtime or kit behind it but the kit's DIB helper), and the loop shape
// of the animations on the window's thread (sleep, pump, present on the
// tick) with nothing else in it. The frames and those animations take
// their samples in turn with its own, so both see the same load.
#pragma once

#include <windows.h>

#include "kit/dib.h"

namespace bench {

class BareWindow {
 public:
  // Shown in layered mode, its tick timer running, beside the wizard's
  // window: that one moves to the screen's left edge, this one to its right,
  // so neither covers the other (presents to a covered window cost less).
  explicit BareWindow(HWND wizard);
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;
  ~BareWindow();

  void SetLayered(bool layered);
  // The runtime's two presents: blended by per-pixel and constant alpha,
  // or copied.
  void Present(int alpha);
  // steps rounds of a sleep of sleepMs and a pump that presents on the tick
  // when a step changed the picture; the alpha falls or rises with the
  // steps, as the fades'. Returns the milliseconds it took.
  double RunLoop(int steps, int sleepMs, bool fadingOut);

 private:
  HWND hwnd_ = nullptr;
  bool layered_ = true;
  kit::Dib frame_;
};

}  // namespace bench
