// The history module: the SQLite store behind one C entry point, so that the
// program maps the database library only once a game is kept or the history
// is asked for.
#include <QtGlobal>

#include "history/HistoryDatabase.h"
#include "window/history/HistoryModule.h"

extern "C" Q_DECL_EXPORT zd::history::HistoryStore* zdOpenHistory(const char* folder, bool readOnly,
                                                                  zd::history::OpenReport* report) {
  using zd::history::HistoryDatabase;
  return HistoryDatabase::open(folder, readOnly ? HistoryDatabase::Access::ReadOnly : HistoryDatabase::Access::ReadWrite,
                               *report)
      .release();
}

// The type must match what the program resolves.
static_assert(std::is_same_v<decltype(&zdOpenHistory), zd::OpenHistoryFunction>);
