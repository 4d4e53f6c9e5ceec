/*
 * Keeps a real board form, never put on a screen, and fills it with a fixed sample game so that a
 * background can be seen and measured under true labels. The constructor shows the form for its
 * layout and then fills it. After that a picture and a scheme can be set in either order, and
 * render() paints the result. placement() reads the label rectangles and the board's own colours
 * off the same form, in the pixels of a picture of pictureSize(), which is what the readability
 * rules work on.
 */
#include "designerapp/BoardPreview.h"

#include <QLabel>
#include <QPainter>

#include "game/Categories.h"

namespace zd {

namespace {

// The sample game: categories booked with their points, two of them at
// their highest.
struct Booked {
  CategoryId category;
  int points;
};
// placement() takes the plain points colour from Ones and the highlighted one from Sixes. So Ones
// has to stay below its maximum and Sixes at it, or the two colours would be read wrongly.
constexpr Booked kBooked[] = {
    {CategoryId::Ones, 3},       {CategoryId::Threes, 12},     {CategoryId::Sixes, 36},
    {CategoryId::OnePair, 10},   {CategoryId::ThreeOfAKind, 15}, {CategoryId::SmallStraight, 15},
    {CategoryId::House, 0},      {CategoryId::Yatzy, 100},
};
// The points of kBooked added by hand, 191 in all; a change there has to be repeated here.
constexpr int kTotal = 3 + 12 + 36 + 10 + 15 + 15 + 0 + 100;

struct Row {
  const char* name;
  int points;
};
// Both tables need ten rows, as showSampleGame() reads indices 0 to 9 of each. They are listed
// from the highest score down, and the row number becomes the printed rank.
constexpr Row kLocal[] = {{"Ada", 612}, {"Linus", 577}, {"Grace", 540}, {"Alan", 518}, {"Edsger", 497},
                          {"Barbara", 466}, {"Ken", 431}, {"Margaret", 402}, {"Dennis", 389}, {"Frances", 355}};
constexpr Row kGlobal[] = {{"Hedy", 801}, {"Katherine", 774}, {"Claude", 752}, {"Radia", 730}, {"John", 715},
                           {"Joan", 699}, {"Niklaus", 683}, {"Sophie", 671}, {"Donald", 660}, {"Tim", 648}};

// Each widget is mapped to its window and the positions are subtracted, so the widget need not be
// a child of the picture; mapTo itself accepts ancestors alone. Both must share a window for the
// difference to mean anything. The result is in the form's logical pixels, not yet in picture
// pixels.
QRect areaIn(const QWidget* widget, const QWidget* picture) {
  return QRect(widget->mapTo(widget->window(), QPoint(0, 0)) - picture->mapTo(picture->window(), QPoint(0, 0)),
               widget->size());
}

}  // namespace

BoardPreview::BoardPreview() {
  // Shown, though never on a screen, so that it is laid out as the game's
  // window is: the picture element reaches the board's edges.
  form_.setAttribute(Qt::WA_DontShowOnScreen);
  // pictureSize() and placement() read the geometry that this layout settles.
  form_.show();
  showSampleGame();
}

void BoardPreview::showSampleGame() {
  form_.SetDiceVisible(true);
  constexpr int kFaces[] = {5, 5, 2, 5, 6, 1};
  constexpr bool kHeld[] = {true, true, false, true, false, false};
  // Dice are numbered from 1 and the arrays from 0. Dice 1, 2 and 4 are held and all show a five,
  // which matches the 15 selected points in the total line below.
  for (int die = 1; die <= 6; ++die) {
    const int face = kFaces[die - 1];
    if (kHeld[die - 1]) {
      form_.ShowDieHighlighted(die, face);
    } else {
      form_.ShowDieFace(die, face);
    }
  }
  form_.SetRollEnabled(true);
  form_.SetDeselectEnabled(true);
  // Puts all categories into the open state first; the booked ones are closed afterwards. In the
  // other order this loop would open them again.
  for (const CategoryInfo& info : allCategories()) {
    form_.SetCategoryEnabled(info.id, true);
    form_.SetClickAreaVisible(info.id, true);
  }
  for (const Booked& b : kBooked) {
    form_.SetResultText(b.category, BoardText::number(b.points));
    // True for Sixes with 36 and Yatzy with 100, the two results at their maximum.
    form_.SetResultHighlight(b.category, b.points == categoryInfo(b.category).maximum);
    form_.SetCategoryEnabled(b.category, false);
    form_.SetClickAreaVisible(b.category, false);
  }
  form_.SetInfoText(BoardText("Roll again or pick a category"));
  form_.SetTotalText(BoardText("Selected: ", 15, " p  Total score: ").then(kTotal, " p"));
  form_.SetRollsLeftText(2);
  form_.SetSubtotalVisible(true);
  // The bonus line counts the upper categories booked above: 84 - 3 - 12 - 36 leaves 33 points. It
  // too follows kBooked by hand.
  form_.SetSubtotalText(BoardText("Needed for bonus: ", 84 - 3 - 12 - 36, " p"));
  form_.SetYatzyTagVisible(true);
  for (int row = 1; row <= 10; ++row) {
    const Row& local = kLocal[row - 1];
    const Row& global = kGlobal[row - 1];
    tables_.SetRowTexts(TopTenTable::Local, row, std::to_string(row) + ". " + local.name, std::to_string(local.points));
    tables_.SetRowTexts(TopTenTable::Global, row, std::to_string(row) + ". " + global.name, std::to_string(global.points));
  }
  // The board shows one table at a time. The global one, as the game shows
  // it, with its date: so every text that is read is one on the board.
  tables_.SetRowsVisible(TopTenTable::Local, false);
  tables_.SetRowsVisible(TopTenTable::Global, true);
  tables_.SetMarkerVisible(TopTenTable::Local, false);
  tables_.SetMarkerVisible(TopTenTable::Global, true);
  tables_.SetDate("Jan 2 2027");
  tables_.SetDateVisible(true);
}

void BoardPreview::setPicture(const QImage& picture) { form_.setBackgroundPicture(picture, false); }

void BoardPreview::applyScheme(const ColourScheme& scheme) { scheme.applyTo(scheme_); }

// Logical pixels of the form per picture pixel, with 96 dpi as 1: at 144 dpi it is 1.5.
double BoardPreview::scale() const { return form_.backgroundArea()->logicalDpiX() / 96.0; }

// The picture area freed of the screen's scaling: 900 logical pixels at a scale of 1.5 are 600
// picture pixels. placement() divides by the same scale, so its areas fit a picture of this size.
QSize BoardPreview::pictureSize() const {
  const QSize logical = form_.backgroundArea()->size();
  return {qRound(logical.width() / scale()), qRound(logical.height() / scale())};
}

BoardPlacement BoardPreview::placement() const {
  const QWidget* picture = form_.backgroundArea();
  const double s = scale();
  const auto areasOf = [&](const std::vector<QWidget*>& widgets) {
    std::vector<PictureArea> areas;
    for (const QWidget* widget : widgets) {
      const QRect r = areaIn(widget, picture);
      // Each edge and length is rounded by itself: at 1.5 a label at 151 that is 60 wide lies at
      // 101 and is 40 wide.
      areas.push_back({qRound(r.left() / s), qRound(r.top() / s), qRound(r.width() / s), qRound(r.height() / s)});
    }
    return areas;
  };
  const auto group = [&](SchemeGroup g) { return areasOf(elementsOf(form_, g)); };
  // Reads the palette for the state asked for, whatever state the widget is in now, so a label's
  // disabled colour can be had without disabling it.
  const auto colourOfText = [](const QWidget* widget, QPalette::ColorGroup state) {
    const QColor c = widget->palette().color(state, QPalette::WindowText);
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
  };
  std::vector<QWidget*> points;
  for (const CategoryInfo& info : allCategories()) points.push_back(form_.pointsLabel(info.id));
  const std::vector<QWidget*> words = elementsOf(form_, SchemeGroup::TableWords);
  const QWidget* someCategory = form_.categoryLabel(CategoryId::Ones);

  BoardPlacement board;
  for (const ReadableTextInfo& info : readableTexts()) {
    // ownColour stays at its default for texts with a scheme value, as colourOf() takes their
    // colour from the scheme.
    TextPlacement p{info.text, {}, {}};
    switch (info.text) {
      case ReadableText::CategoryNames: p.areas = group(SchemeGroup::CategoryLabels); break;
      case ReadableText::Deselect: p.areas = group(SchemeGroup::Deselect); break;
      case ReadableText::MessageLine: p.areas = group(SchemeGroup::Info); break;
      // Relies on the order of elementsOf(): two words, then two markers. They are split because
      // words need 4.5 : 1 and markers 3 : 1, though both share the colour c4.
      case ReadableText::TableWords: p.areas = areasOf({words[0], words[1]}); break;
      case ReadableText::TableMarkers: p.areas = areasOf({words[2], words[3]}); break;
      case ReadableText::GlobalDate: p.areas = group(SchemeGroup::GlobalDate); break;
      case ReadableText::BonusLine: p.areas = group(SchemeGroup::Subtotal); break;
      case ReadableText::RollsLeft: p.areas = group(SchemeGroup::RollsLeft); break;
      case ReadableText::RollsLeftCaption: p.areas = group(SchemeGroup::RollsLeftCaption); break;
      case ReadableText::HighScoreLines: p.areas = group(SchemeGroup::TableRows); break;
      case ReadableText::BonusNotice: p.areas = group(SchemeGroup::BonusTag); break;
      case ReadableText::TotalLine: p.areas = group(SchemeGroup::Total); break;
      case ReadableText::YatzyNotice: p.areas = group(SchemeGroup::YatzyTag); break;
      case ReadableText::Points:
        // All points labels are measured, not just the booked ones, for both points colours, since
        // another game can book any category. The highlighted colour below covers the same labels.
        p.areas = areasOf(points);
        p.ownColour = colourOfText(form_.pointsLabel(CategoryId::Ones), QPalette::Active);
        break;
      case ReadableText::HighestPoints:
        p.areas = areasOf(points);
        p.ownColour = colourOfText(form_.pointsLabel(CategoryId::Sixes), QPalette::Active);
        break;
      case ReadableText::BookedCategories:
        // The same labels as CategoryNames, judged in their disabled colour. That colour is no
        // scheme value, so makeReadable() can help it by shading alone.
        p.areas = group(SchemeGroup::CategoryLabels);
        p.ownColour = colourOfText(someCategory, QPalette::Disabled);
        break;
    }
    board.push_back(std::move(p));
  }
  return board;
}

QImage BoardPreview::render(qreal devicePixelRatio) {
  // The image is sized in device pixels: an 800 × 600 form at a ratio of 2 gives 1600 × 1200. The
  // ratio has to be set before the painter starts, so that the form's logical coordinates fill the
  // whole image and not its top left quarter.
  QImage image(form_.size() * devicePixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  form_.render(&painter);
  return image;
}

}  // namespace zd
