#pragma once

#include <QMainWindow>
#include <QUndoStack>
#include <optional>

#include "designer/ReadableTexts.h"
#include "designerapp/BackgroundDesign.h"
#include "designerapp/BoardPreview.h"
#include "lifecycle/ProgramFolder.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace zd {

class PreviewView;

// The designer's window: the picture behind the game's own board with a
// sample game on it, the thirteen colours and the dice set beside it, and how
// readable each text is. Every change shows at once and can be undone.
class DesignerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `gameFolder`: how the game chooses its folder, where "Use in the game"
  // copies a background.
  explicit DesignerWindow(ProgramFolderChoice gameFolder, QWidget* parent = nullptr);
  ~DesignerWindow() override;

  // A background file or a picture; false, with a message and nothing
  // changed, when it cannot be used.
  bool openFile(const QString& path);
  // Saves as a background file with its picture beside it; false, with a
  // message, when not all was written.
  bool saveTo(const QString& path, PictureKind kind);

  // What an edit changes, and what undo gives back.
  struct State {
    BackgroundFile file;
    Crop crop;
    std::vector<Shade> shades;
    bool operator==(const State&) const = default;
  };
  State state() const;
  // Records the change on the undo stack; `merge` joins a run of changes of
  // the same kind (a drag of the picture) into one step.
  void change(const QString& text, const State& next, int merge = -1);
  void setState(const State& state);  // without recording

  QUndoStack& undoStack() { return undo_; }
  BoardPreview& preview() { return preview_; }
  const std::vector<TextReading>& readings() const { return readings_; }

  // The menu and button commands.
  void chooseColour(int value);
  void makeReadableCommand();
  void useInGame();
  void packCommand();

 protected:
  // Asks before unsaved changes go.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildMenus();
  void refresh();
  bool confirmDiscard();
  QString askSavePath(PictureKind& kind);

  ProgramFolderChoice gameFolder_;
  BoardPreview preview_;
  BackgroundDesign design_;
  QString path_;  // the background file last opened or saved
  QUndoStack undo_;
  std::vector<TextReading> readings_;

  PreviewView* view_ = nullptr;
  std::array<QPushButton*, ColourScheme::kValues> colourButtons_{};
  QListWidget* diceSets_ = nullptr;
  QTableWidget* contrast_ = nullptr;
  QLabel* summary_ = nullptr;
};

}  // namespace zd
