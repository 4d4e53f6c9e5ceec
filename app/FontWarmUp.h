#pragma once

#include <thread>

namespace zd {

// The font system reads its configuration and its caches when the first
// window with text is shown, which holds up that first show. Started first
// thing in main, a thread does that reading while the application and the
// window are being built; Qt then finds it done. The thread is joined when
// the object goes.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

 private:
  std::thread thread_;
};

// Qt fills its font database from the font system when the window first
// measures a text, inside the window's first show(). Run on a thread once
// the application exists, and joined before the application goes, this
// fills it while the window is being built.
void fillFontDatabase();

}  // namespace zd
