/*
 * Shows a background under the game's board while the user moves, recolours, shades, saves, packs
 * or installs it. An edit copies state(), alters the copy and hands it to change(), which pushes
 * an undo command; the command's redo calls setState(), and refresh() redraws the preview, the
 * buttons and the contrast table from design_. Opening a file replaces the design directly and
 * empties the undo stack. The stack's clean mark decides whether closing or opening asks about
 * unsaved changes, so an edit that bypasses change() can neither be undone nor warned about.
 */
#include "designerapp/DesignerWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "appearance/BackgroundLoader.h"
#include "appearance/clsUnPackage.h"
#include "common/CodedError.h"
#include "window/DicePictures.h"

namespace zd {

namespace {

// The undo id shared by moving and zooming. QUndoStack offers a new command to the last one only
// when their ids are equal and not -1, so a drag of many small moves becomes one step.
constexpr int kMergeCrop = 1;

QColor qColour(Rgb c) { return QColor(c.red, c.green, c.blue); }
Rgb rgbOf(const QColor& c) {
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}
// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A 20 by 20 icon with a black outline, which keeps a colour visible on a button of nearly the
// same colour. A drawn rectangle reaches one pixel beyond its width, so 19 puts the far edges on
// the last pixel row and column.
QIcon swatch(const QColor& colour) {
  QPixmap pixmap(20, 20);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, 19, 19);
  return QIcon(pixmap);
}

// One undo step that holds the whole state before and after, so undoing needs no knowledge of what
// the edit was. The source picture is not part of it. The window is held by reference and must
// outlive the command.
class StateChange final : public QUndoCommand {
 public:
  StateChange(DesignerWindow& window, const QString& text, DesignerWindow::State before,
              DesignerWindow::State after, int merge)
      : QUndoCommand(text), window_(window), before_(std::move(before)), after_(std::move(after)), merge_(merge) {}
  // QUndoStack::push runs this once as well, and that first run is what puts a new edit into
  // effect.
  void redo() override { window_.setState(after_); }
  void undo() override { window_.setState(before_); }
  int id() const override { return merge_; }
  // Keeps the first before_ and takes the newest after_: moves A to B and B to C become one step
  // from A to C. The text stays that of the first command, also when a zoom follows a move.
  bool mergeWith(const QUndoCommand* other) override {
    if (other->id() != merge_) return false;
    after_ = static_cast<const StateChange*>(other)->after_;
    return true;
  }

 private:
  DesignerWindow& window_;
  DesignerWindow::State before_, after_;
  int merge_;
};

}  // namespace

// The board as the game draws it, fitted into the widget. Dragging with the
// mouse or the arrow keys moves the picture under the board; the wheel and
// + / - zoom it.
class PreviewView final : public QWidget {
 public:
  PreviewView(DesignerWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(QStringLiteral("preview"));
    setAccessibleName(QStringLiteral("Preview of the board"));
    setAccessibleDescription(QStringLiteral(
        "The background behind the game's board. Arrow keys move the picture, plus and minus zoom it."));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
  }
  // The board drawn over the picture, and the size of the picture as opened.
  void setBoard(const QImage& board, QSize sourceSize) {
    board_ = board;
    sourceSize_ = sourceSize;
    update();
  }
  // The board is rendered at the screen's pixel ratio, so its size is taken in logical pixels: an
  // image 1120 pixels wide at ratio 2 counts as 560.
  QSize sizeHint() const override { return board_.isNull() ? QSize(560, 470) : board_.deviceIndependentSize().toSize(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (board_.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target(), board_);
    if (hasFocus()) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Empty unless the left button went down here, so moves without a drag change nothing.
    if (!dragFrom_) return;
    // Widget pixels are turned into the board's logical pixels: at a factor of 0.5, a mouse move
    // of 10 shifts by 20, and the picture keeps up with the pointer. The starting point is then
    // reset, so each event adds just its own distance.
    const QPointF delta = (event->position() - *dragFrom_) / factor();
    dragFrom_ = event->position();
    pan(delta.x(), delta.y());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
  }
  // The two steps are each other's inverse, so one step in and one out lead back to the same zoom
  // unless a limit was met between them.
  void wheelEvent(QWheelEvent* event) override { zoom(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1); }
  void keyPressEvent(QKeyEvent* event) override {
    constexpr double kStep = 8;
    switch (event->key()) {
      case Qt::Key_Left: return pan(-kStep, 0);
      case Qt::Key_Right: return pan(kStep, 0);
      case Qt::Key_Up: return pan(0, -kStep);
      case Qt::Key_Down: return pan(0, kStep);
      case Qt::Key_Plus:
      // The equals key counts as plus because many keyboards have both on one key, and plus would
      // otherwise need Shift.
      case Qt::Key_Equal: return zoom(1.1);
      case Qt::Key_Minus: return zoom(1 / 1.1);
      // The base class ignores keys it does not use, which lets them travel on to the parent
      // widget.
      default: QWidget::keyPressEvent(event);
    }
  }

 private:
  // Widget pixels per logical pixel of the board. The smaller of the two ratios makes the whole
  // board fit: a board of 500 by 400 in a widget of 1000 by 600 gets 1.5, not 2. Without a board
  // it is 1, which avoids dividing by an empty size.
  double factor() const {
    if (board_.isNull()) return 1;
    const QSizeF size = board_.deviceIndependentSize();
    return std::min(width() / size.width(), height() / size.height());
  }
  QRectF target() const {
    const QSizeF size = board_.deviceIndependentSize() * factor();
    // At the top, beside the side column's first controls; centred across.
    return QRectF(QPointF((width() - size.width()) / 2, 0), size);
  }
  void pan(double dx, double dy);
  void zoom(double by);

  DesignerWindow& window_;
  QImage board_;
  QSize sourceSize_;
  std::optional<QPointF> dragFrom_;
};

// Works on a copy of the state and lets pannedCrop find the new crop from the sizes of the source
// and the picture area. If the crop comes back unchanged, no undo step is made.
void PreviewView::pan(double dx, double dy) {
  DesignerWindow::State next = window_.state();
  const QSize area = window_.preview().pictureSize();
  next.crop = pannedCrop(sourceSize_.width(), sourceSize_.height(), area.width(), area.height(), next.crop, dx, dy);
  if (next.crop != window_.state().crop) window_.change(QStringLiteral("Move the picture"), next, kMergeCrop);
}

void PreviewView::zoom(double by) {
  DesignerWindow::State next = window_.state();
  const QSize area = window_.preview().pictureSize();
  next.crop.zoom *= by;
  // The multiplied zoom may lie outside what the picture allows, so it is clamped before it is
  // compared. At a limit the result equals the present crop and further wheel turns leave the undo
  // history alone.
  next.crop = clampedCrop(sourceSize_.width(), sourceSize_.height(), area.width(), area.height(), next.crop);
  if (next.crop != window_.state().crop) window_.change(QStringLiteral("Zoom the picture"), next, kMergeCrop);
}

// The order matters: the source must exist before refresh() composes it, and refresh() fills
// widgets that buildControls() creates.
DesignerWindow::DesignerWindow(ProgramFolderChoice gameFolder, QWidget* parent)
    : QMainWindow(parent), gameFolder_(std::move(gameFolder)) {
  setObjectName(QStringLiteral("DesignerWindow"));
  setWindowTitle(QStringLiteral("Zorvane Dice 99 background designer[*]"));
  // A starting picture: the plain colours of a calm night until one is opened.
  design_.source = QImage(preview_.pictureSize(), QImage::Format_RGB32);
  design_.source.fill(QColor(14, 18, 34));
  buildControls();
  buildMenus();
  refresh();
  // Room for the whole table beside the board.
  resize(sizeHint().expandedTo(QSize(1100, 900)));
}

DesignerWindow::~DesignerWindow() = default;

// Builds the board on the left, which takes all spare width, and a side column with colours, dice
// sets, contrast table and commands. The widgets are left without values here; refresh() fills
// them from the design.
void DesignerWindow::buildControls() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  view_ = new PreviewView(*this, central);
  // The board at its own size at the least, as the game shows it.
  view_->setMinimumSize(preview_.form().size());
  layout->addWidget(view_, 1);

  auto* side = new QWidget(central);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  auto* colours = new QGridLayout;
  auto* coloursTitle = new QLabel(QStringLiteral("Colours (click to choose)"), side);
  sideLayout->addWidget(coloursTitle);
  int row = 0;
  for (int value = 1; value <= ColourScheme::kValues; ++value) {
    // The dice set is a name and not a colour, so it gets a list further down instead of a button.
    // refresh() passes over its slot in colourButtons_ as null.
    if (value == ColourScheme::kDiceSet) continue;
    auto* button = new QPushButton(qs(schemeValueName(value)), side);
    button->setObjectName(QStringLiteral("colour_c%1").arg(value));
    button->setToolTip(QStringLiteral("Choose the colour of: %1").arg(qs(schemeValueName(value))));
    connect(button, &QPushButton::clicked, this, [this, value] { chooseColour(value); });
    colourButtons_[static_cast<std::size_t>(value - 1)] = button;
    // The counter counts buttons and not scheme values, so the skipped value leaves no gap in the
    // two columns. Button 5 lands in grid row 2, column 1.
    colours->addWidget(button, row / 2, row % 2);
    ++row;
  }
  sideLayout->addLayout(colours);

  auto* diceTitle = new QLabel(QStringLiteral("Held dice"), side);
  sideLayout->addWidget(diceTitle);
  diceSets_ = new QListWidget(side);
  diceSets_->setObjectName(QStringLiteral("diceSets"));
  diceSets_->setAccessibleName(QStringLiteral("Held dice"));
  diceSets_->setViewMode(QListView::IconMode);
  diceSets_->setIconSize(QSize(DicePictures::kSize, DicePictures::kSize));
  diceSets_->setMovement(QListView::Static);
  diceSets_->setFlow(QListView::LeftToRight);
  diceSets_->setWrapping(true);
  diceSets_->setResizeMode(QListView::Adjust);
  diceSets_->setGridSize(QSize(DicePictures::kSize + 40, DicePictures::kSize + 24));
  // Room for two rows of the grid and 8 pixels to spare; further rows scroll.
  diceSets_->setFixedHeight(2 * (DicePictures::kSize + 24) + 8);
  for (const QString& set : DicePictures::setNames()) {
    // The item's text is the bare name of the set. The handler below stores it in the scheme and
    // refresh() searches for it, so it must not be decorated.
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(DicePictures::image(set + QLatin1Char('5'), devicePixelRatioF()))), set, diceSets_);
    item->setData(Qt::AccessibleTextRole, QStringLiteral("Dice set %1").arg(set));
  }
  diceTitle->setBuddy(diceSets_);
  connect(diceSets_, &QListWidget::currentTextChanged, this, [this](const QString& set) {
    // The text is empty when no item is current. A set the scheme already holds is no edit either.
    if (set.isEmpty() || set.toStdString() == design_.file.scheme.value(ColourScheme::kDiceSet)) return;
    State next = state();
    next.file.scheme.values[ColourScheme::kDiceSet - 1] = set.toStdString();
    change(QStringLiteral("Choose the dice set %1").arg(set), next);
  });
  sideLayout->addWidget(diceSets_);

  auto* contrastTitle = new QLabel(QStringLiteral("How readable each text is"), side);
  sideLayout->addWidget(contrastTitle);
  contrast_ = new QTableWidget(0, 4, side);
  contrast_->setObjectName(QStringLiteral("contrastTable"));
  contrast_->setAccessibleName(QStringLiteral("How readable each text is"));
  contrast_->setHorizontalHeaderLabels({QStringLiteral("Text"), QStringLiteral("Colour"), QStringLiteral("Contrast"),
                                        QStringLiteral("Readable")});
  contrast_->verticalHeader()->hide();
  contrast_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  contrast_->setSelectionBehavior(QAbstractItemView::SelectRows);
  contrast_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  contrastTitle->setBuddy(contrast_);
  sideLayout->addWidget(contrast_, 1);

  summary_ = new QLabel(side);
  summary_->setObjectName(QStringLiteral("summary"));
  summary_->setWordWrap(true);
  sideLayout->addWidget(summary_);

  auto* buttons = new QHBoxLayout;
  // Gives each button an object name and ties its slot to this window, so the connection ends with
  // the window.
  const auto addButton = [&](const char* name, const QString& text, auto slot) {
    auto* button = new QPushButton(text, side);
    button->setObjectName(QLatin1String(name));
    connect(button, &QPushButton::clicked, this, slot);
    buttons->addWidget(button);
    return button;
  };
  addButton("makeReadable", QStringLiteral("Make &readable"), [this] { makeReadableCommand(); });
  addButton("useInGame", QStringLiteral("&Use in the game"), [this] { useInGame(); });
  addButton("pack", QStringLiteral("&Pack..."), [this] { packCommand(); });
  sideLayout->addLayout(buttons);
  layout->addWidget(side);
  setCentralWidget(central);
}

void DesignerWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("fileMenu"));
  QAction* open = file->addAction(QStringLiteral("&Open..."), this, [this] {
    // Asked before the file dialog, because openFile() itself replaces the design without a
    // question.
    if (!confirmDiscard()) return;
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open a picture or a background"), QString(),
        QStringLiteral("Pictures and backgrounds (*.zdcs *.png *.jpg *.jpeg *.bmp *.gif *.webp);;All files (*)"));
    if (!path.isEmpty()) openFile(path);
  });
  open->setShortcut(QKeySequence::Open);
  QAction* save = file->addAction(QStringLiteral("&Save"), this, [this] {
    PictureKind kind = PictureKind::Bitmap;
    const QString path = path_.isEmpty() ? askSavePath(kind) : path_;
    // path_ is still empty here on a first save, since saveTo() sets it, so the kind chosen in the
    // dialog applies. Later saves keep the present kind: a picture name ending in ".jpg" stays
    // JPEG, anything else is written as a bitmap.
    if (!path.isEmpty()) saveTo(path, path_.isEmpty() ? kind : (design_.file.picture.ends_with(".jpg") ? PictureKind::Jpeg : PictureKind::Bitmap));
  });
  save->setShortcut(QKeySequence::Save);
  QAction* saveAs = file->addAction(QStringLiteral("Save &as..."), this, [this] {
    PictureKind kind = PictureKind::Bitmap;
    const QString path = askSavePath(kind);
    if (!path.isEmpty()) saveTo(path, kind);
  });
  saveAs->setShortcut(QKeySequence::SaveAs);
  file->addAction(QStringLiteral("&Pack..."), this, [this] { packCommand(); });
  file->addAction(QStringLiteral("&Use in the game"), this, [this] { useInGame(); });
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("&Quit"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  // Actions made by the stack enable and disable themselves and carry the text of the step they
  // would undo or redo.
  QAction* undo = undo_.createUndoAction(this, QStringLiteral("&Undo"));
  undo->setObjectName(QStringLiteral("undo"));
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = undo_.createRedoAction(this, QStringLiteral("&Redo"));
  redo->setObjectName(QStringLiteral("redo"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  edit->addAction(undo);
  edit->addAction(redo);
  addAction(undo);
  addAction(redo);
  edit->addSeparator();
  edit->addAction(QStringLiteral("Make &readable"), this, [this] { makeReadableCommand(); });
  edit->addAction(QStringLiteral("&Fit the picture"), this, [this] {
    State next = state();
    // A default Crop stands for the fitted picture, the same value that openFile() gives a newly
    // opened one.
    next.crop = Crop{};
    change(QStringLiteral("Fit the picture"), next);
  });
}

// Everything an undo step can restore. The source picture is left out, which keeps the steps small
// but means that they fit only the picture they were made on.
DesignerWindow::State DesignerWindow::state() const { return {design_.file, design_.crop, design_.shades}; }

// The way in for every edit. A state equal to the present one is dropped, so choosing the same
// colour again leaves no empty undo step. The present state must be captured before the push,
// because the push applies the next one.
void DesignerWindow::change(const QString& text, const State& next, int merge) {
  if (next == state()) return;
  undo_.push(new StateChange(*this, text, state(), next, merge));
}

// Called by the undo commands. It makes no undo step itself, so edits go through change(). The
// three parts are set before the single refresh, which thus never shows a mixture of two states.
void DesignerWindow::setState(const State& next) {
  design_.file = next.file;
  design_.crop = next.crop;
  design_.shades = next.shades;
  refresh();
}

// Brings everything on screen into line with design_. The preview gets its picture and scheme
// first, because the readings and the rendered board are taken from it afterwards.
void DesignerWindow::refresh() {
  const QSize area = preview_.pictureSize();
  const QImage composed = composedImage(design_, area);
  preview_.setPicture(composed);
  try {
    preview_.applyScheme(design_.file.scheme);
  } catch (const CodedError&) {
    // Every value was checked when it came in; nothing is left unapplied.
  }
  // Contrast is measured on the composed picture and not on the rendered board, where the texts
  // themselves would be part of the pixels.
  readings_ = readTexts(pictureOf(composed), design_.file.scheme, preview_.placement());
  view_->setBoard(preview_.render(devicePixelRatioF()), design_.source.size());

  for (int value = 1; value <= ColourScheme::kValues; ++value) {
    QPushButton* button = colourButtons_[static_cast<std::size_t>(value - 1)];
    if (button == nullptr) continue;
    // A value that does not read as a colour is shown as the default Rgb instead of stopping the
    // refresh.
    const QColor colour = qColour(readColour(design_.file.scheme.value(value)).value_or(Rgb{}));
    button->setIcon(swatch(colour));
    button->setAccessibleName(QStringLiteral("%1: %2").arg(qs(schemeValueName(value)), colour.name()));
  }
  const QString set = QString::fromStdString(design_.file.scheme.value(ColourScheme::kDiceSet));
  // This match ignores case, while the handler of the list compares exactly. The signals are
  // blocked so that selecting the item cannot come back as a new edit in the middle of an undo or
  // redo.
  const QList<QListWidgetItem*> found = diceSets_->findItems(set, Qt::MatchFixedString);
  if (!found.isEmpty() && diceSets_->currentItem() != found.constFirst()) {
    const QSignalBlocker quiet(diceSets_);
    diceSets_->setCurrentItem(found.constFirst());
  }

  contrast_->setRowCount(static_cast<int>(readings_.size()));
  int failing = 0;
  for (std::size_t k = 0; k < readings_.size(); ++k) {
    const TextReading& reading = readings_[k];
    const ReadableTextInfo& info = infoOf(reading.text);
    // Makes one cell with separate words for screen readers. The table owns the item and deletes
    // the one it replaces, so refilling the rows at each refresh leaks nothing.
    const auto cell = [&](int column, const QString& text, const QString& spoken) {
      auto* item = new QTableWidgetItem(text);
      item->setData(Qt::AccessibleTextRole, spoken);
      contrast_->setItem(static_cast<int>(k), column, item);
      return item;
    };
    const QColor colour = qColour(reading.colour);
    cell(0, qs(info.name), qs(info.name))->setIcon(swatch(colour));
    cell(1, colour.name(), info.schemeValue == 0 ? QStringLiteral("%1, the board's own").arg(colour.name()) : colour.name());
    cell(2, QStringLiteral("%1 : 1").arg(reading.ratio, 0, 'f', 2),
         QStringLiteral("contrast %1 to 1, needs %2").arg(reading.ratio, 0, 'f', 1).arg(info.needed, 0, 'g', 2));
    // The verdict comes from the reading and not from the rounded figure beside it. It is given as
    // sign, word and colour, so it can be told without seeing the colour.
    QTableWidgetItem* mark = cell(3, reading.passes ? QStringLiteral("\u2714 yes") : QStringLiteral("\u2718 no"),
                                  reading.passes ? QStringLiteral("readable") : QStringLiteral("not readable"));
    mark->setForeground(reading.passes ? QColor(0, 110, 0) : QColor(180, 0, 0));
    if (!reading.passes) ++failing;
  }
  summary_->setText(failing == 0 ? QStringLiteral("Every text is readable.")
                                 : QStringLiteral("%1 of %2 texts are not readable: \"Make readable\" mends them.")
                                       .arg(failing)
                                       .arg(readings_.size()));
  setWindowModified(!undo_.isClean());
}

// Takes the scheme value's number, counted from 1. A cancelled dialog returns an invalid colour,
// and then nothing changes.
void DesignerWindow::chooseColour(int value) {
  const QColor current = qColour(readColour(design_.file.scheme.value(value)).value_or(Rgb{}));
  const QColor chosen = QColorDialog::getColor(current, this, QStringLiteral("Colour of: %1").arg(qs(schemeValueName(value))));
  if (!chosen.isValid()) return;
  State next = state();
  next.file.scheme.values[static_cast<std::size_t>(value - 1)] = colourValue(rgbOf(chosen));
  change(QStringLiteral("Colour of %1").arg(qs(schemeValueName(value))), next);
}

// Works in up to two passes on a copy of the state. The first only chooses colours and reports the
// texts that none suits; the second, run if the user agrees, may shade the picture too. Whichever
// way it ends, the result is at most one undo step.
void DesignerWindow::makeReadableCommand() {
  State next = state();
  const QSize area = preview_.pictureSize();
  const Picture picture = croppedPicture(design_, area);
  ReadableOutcome outcome = makeReadable(picture, next.shades, next.file.scheme, preview_.placement(), false);
  if (!outcome.unreadable.empty()) {
    QStringList names;
    for (ReadableText text : outcome.unreadable) names << qs(infoOf(text).name);
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Make readable"),
        QStringLiteral("No colour is readable over the picture under: %1.\n\nDarken or lighten the picture under those texts, as a soft panel?")
            .arg(names.join(QStringLiteral(", "))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
      // Declining the shading still keeps the colours that the first pass found.
      change(QStringLiteral("Make readable"), next);
      return;
    }
    // The first pass has already altered the copy, so the second starts again from the present
    // state. The cropped picture can be used again because neither pass changes the source or the
    // crop.
    next = state();
    makeReadable(picture, next.shades, next.file.scheme, preview_.placement(), true);
  }
  change(QStringLiteral("Make readable"), next);
}

// Takes a background or a plain picture, told apart by the ending alone. On failure it warns and
// returns false before touching the design, so the work on screen survives a file that cannot be
// read.
bool DesignerWindow::openFile(const QString& path) {
  if (path.endsWith(QLatin1String(".zdcs"), Qt::CaseInsensitive)) {
    std::variant<BackgroundDesign, QString> opened = openBackground(path, preview_.pictureSize());
    if (auto* problem = std::get_if<QString>(&opened)) {
      QMessageBox::warning(this, QStringLiteral("Open"), QStringLiteral("%1 cannot be opened: %2").arg(path, *problem));
      return false;
    }
    design_ = std::get<BackgroundDesign>(std::move(opened));
    // Remembered so that Save writes back to this file without asking.
    path_ = path;
  } else {
    std::variant<QImage, QString> picture = readPicture(path);
    if (auto* problem = std::get_if<QString>(&picture)) {
      QMessageBox::warning(this, QStringLiteral("Open"), QStringLiteral("%1 cannot be opened: %2").arg(path, *problem));
      return false;
    }
    // A new picture keeps the colours and the dice set. Crop and shades belonged to the old
    // picture and are dropped, and the path is cleared so that Save asks for a name instead of
    // overwriting the earlier background.
    design_.source = std::get<QImage>(std::move(picture));
    design_.crop = Crop{};
    design_.shades.clear();
    path_.clear();
  }
  // The old steps hold crops and shades for another source, so they must go. An emptied stack also
  // counts as clean, and refresh() then shows the window as unmodified.
  undo_.clear();
  refresh();
  return true;
}

// Returns an empty path when cancelled and then leaves kind untouched. Both kinds are saved under
// the ending ".zdcs", so the filter the dialog hands back is all that tells them apart. A name
// such as "night" becomes "night.zdcs".
QString DesignerWindow::askSavePath(PictureKind& kind) {
  const QString bitmap = QStringLiteral("Background with a bitmap picture, lossless (*.zdcs)");
  const QString jpeg = QStringLiteral("Background with a JPEG picture, smaller (*.zdcs)");
  QString filter = bitmap;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save the background"), path_,
                                              bitmap + QStringLiteral(";;") + jpeg, &filter);
  if (path.isEmpty()) return path;
  if (!path.endsWith(QLatin1String(".zdcs"), Qt::CaseInsensitive)) path += QStringLiteral(".zdcs");
  kind = filter == jpeg ? PictureKind::Jpeg : PictureKind::Bitmap;
  return path;
}

// Path and clean mark move only after a successful write, so a failed save still counts as unsaved
// and Save keeps its former target.
bool DesignerWindow::saveTo(const QString& path, PictureKind kind) {
  const QString problem = saveBackground(design_, preview_.pictureSize(), path, kind);
  if (!problem.isEmpty()) {
    QMessageBox::warning(this, QStringLiteral("Save"), QStringLiteral("The background was not saved: %1").arg(problem));
    return false;
  }
  path_ = path;
  undo_.setClean();
  // Saving runs no refresh(), so the mark in the title is taken away here.
  setWindowModified(false);
  return true;
}

// True means that the caller may go on, either because nothing is unsaved or because the user
// gives the changes up. No is the default button, so a hasty Enter keeps the work.
bool DesignerWindow::confirmDiscard() {
  if (undo_.isClean()) return true;
  return QMessageBox::question(this, QStringLiteral("Unsaved changes"), QStringLiteral("Leave the changes to this background unsaved?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The Quit command closes the window as well, so it passes through the same question.
void DesignerWindow::closeEvent(QCloseEvent* event) {
  if (confirmDiscard()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void DesignerWindow::useInGame() {
  // The folder the game itself chooses: its --home, an unpacked copy's own, or the player's.
  const std::filesystem::path folder = ChooseProgramFolder(gameFolder_, IsWritableFolder);
  bool ok = false;
  // Only the last ending is cut off: "night.sky.zdcs" suggests "night.sky".
  const QString suggested = path_.isEmpty() ? QStringLiteral("My background") : QFileInfo(path_).completeBaseName();
  const QString name = QInputDialog::getText(this, QStringLiteral("Use in the game"), QStringLiteral("Name of the background:"),
                                             QLineEdit::Normal, suggested, &ok).trimmed();
  if (!ok) return;
  // One plain file name, by the rule the game's package reader keeps: never a
  // path that leads out of the game's folder, nor a hidden file.
  const std::string fileName = name.toStdString() + ".zdcs";
  if (name.isEmpty() || !isPlainFileName(fileName)) {
    QMessageBox::warning(this, QStringLiteral("Use in the game"),
                         QStringLiteral("\"%1\" is no plain file name. Give a name without \"/\", \"\\\", control characters "
                                        "or a leading \".\". Nothing was copied.")
                             .arg(name));
    return;
  }
  const QString target = QString::fromStdString((folder / fileName).string());
  if (QFileInfo::exists(target) &&
      QMessageBox::question(this, QStringLiteral("Use in the game"), QStringLiteral("The game already has a background \"%1\". Replace it?").arg(name),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  // The save works on a copy, and neither path_ nor the clean mark is touched. Installing is not
  // saving: changes stay unsaved, and Save still goes to the user's own file.
  BackgroundDesign copy = design_;
  const QString problem = saveBackground(copy, preview_.pictureSize(), target, PictureKind::Bitmap);
  if (!problem.isEmpty()) {
    QMessageBox::warning(this, QStringLiteral("Use in the game"), QStringLiteral("The background was not copied: %1").arg(problem));
    return;
  }
  QMessageBox::information(this, QStringLiteral("Use in the game"),
                           QStringLiteral("The background is in %1. The game finds it at its next start, and \"Load background...\" opens it now.")
                               .arg(target));
}

// Packs background files chosen from disk, not the design on screen, so unsaved changes do not get
// into the package. Cancelling either dialog ends the command before anything is written.
void DesignerWindow::packCommand() {
  const QStringList backgrounds = QFileDialog::getOpenFileNames(this, QStringLiteral("Backgrounds to pack"), QString(),
                                                                QStringLiteral("Background files (*.zdcs)"));
  if (backgrounds.isEmpty()) return;
  const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Save the package"), QString(),
                                                      QStringLiteral("Background packages (*.lbfp);;All files (*)"));
  if (target.isEmpty()) return;
  const QString problem = packBackgrounds(backgrounds, preview_.pictureSize(), target);
  if (!problem.isEmpty()) QMessageBox::warning(this, QStringLiteral("Pack"), QStringLiteral("Nothing was packed: %1.").arg(problem));
}

}  // namespace zd
