#pragma once

#include <string>

namespace zd {

// Hands a link to the desktop's default handler (browser, mail program) and
// returns at once; whether anything opened is not known and not asked.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void OpenLink(const std::string& link) = 0;
};

// Whether a network connection is up, asked anew at every web command.
class ConnectionState {
 public:
  virtual ~ConnectionState() = default;
  virtual bool ConnectionIsActive() = 0;
};

// The check mark of "Warn before visiting &website" as the menu shows it.
class WebWarningCheck {
 public:
  virtual ~WebWarningCheck() = default;
  virtual bool webWarningChecked() const = 0;
};

}  // namespace zd
