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

}  // namespace zd
