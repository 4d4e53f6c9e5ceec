#include "app/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <QFontDatabase>
#include <QStringList>

#include "common/PhaseTrace.h"

namespace zd {
namespace {

// What Qt asks of the font system at its start: the configuration, the list
// of every font, and the match for the board's font.
void warmUp() {
  if (FcInit() == FcFalse) return;
  if (FcPattern* all = FcPatternCreate()) {
    if (FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr)) {
      if (FcFontSet* fonts = FcFontList(nullptr, all, objects)) FcFontSetDestroy(fonts);
      FcObjectSetDestroy(objects);
    }
    FcPatternDestroy(all);
  }
  if (FcPattern* board = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"))) {
    FcConfigSubstitute(nullptr, board, FcMatchPattern);
    FcDefaultSubstitute(board);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, board, &result)) FcPatternDestroy(match);
    FcPatternDestroy(board);
  }
  // The list of every font, freed, leaves pages in this thread's own malloc
  // arena that the event thread never reuses: they go back to the system.
  malloc_trim(0);
  tracePhase("fonts warmed up");
}

}  // namespace

FontWarmUp::FontWarmUp() : thread_(warmUp) {}

FontWarmUp::~FontWarmUp() {
  if (thread_.joinable()) thread_.join();
}

void fillFontDatabase() {
  // Any question about the fonts has Qt fill the whole database first.
  QFontDatabase::families();
  tracePhase("font database filled");
}

}  // namespace zd
