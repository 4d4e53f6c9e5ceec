#pragma once

namespace zd {

// Qt fills its font database from the font system when the window first
// measures a text, inside the window's first show(). Run on a thread once
// the application exists, and joined before the application goes, this
// fills it while the window is being built.
void fillFontDatabase();

}  // namespace zd
