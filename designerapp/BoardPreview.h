#pragma once

#include <QImage>
#include <QSize>

#include "appearance/ColourScheme.h"
#include "designer/ReadableTexts.h"
#include "window/Form1.h"
#include "window/OpenBoxes.h"
#include "window/SoundEffects.h"
#include "window/SoundPlayer.h"
#include "window/appearance/BoardScheme.h"
#include "window/highscores/HighScoreTableView.h"

namespace zd {

// The game's own window, never shown and taking no input, with a sample game
// on it (dice rolled and held, categories booked, points in both colours, a
// filled top ten, the bonus line): the designer draws it over the picture
// being made and measures where its texts lie.
class BoardPreview {
 public:
  BoardPreview();

  // The picture as the game shows it, from the picture area's top left.
  void setPicture(const QImage& picture);
  // Throws CodedError at a value that does not apply, as the game does.
  void applyScheme(const ColourScheme& scheme);

  // The picture area in picture pixels: what a background must cover.
  QSize pictureSize() const;
  // Where each text lies on the picture, in the order of readableTexts().
  BoardPlacement placement() const;
  // The whole window as the game draws it, at a device pixel ratio.
  QImage render(qreal devicePixelRatio = 1.0);

  Form1& form() { return form_; }

 private:
  // The preview plays nothing: its board takes no input.
  class Silence final : public SoundPlayer {
   public:
    void playAsync(const std::string&) override {}
    void playToEnd(const std::string&) override {}
  };
  void showSampleGame();
  // Logical pixels of the window per picture pixel.
  double scale() const;

  Silence silence_;
  SoundEffects sound_{silence_};
  OpenBoxes openBoxes_;
  Form1 form_{sound_, openBoxes_};
  BoardScheme scheme_{form_};
  HighScoreTableView tables_{form_};
};

}  // namespace zd
