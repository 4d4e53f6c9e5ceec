/*
 * Shows one game's decisions beside the advisor's. On opening, the game is read from the history;
 * an analysis already kept there is shown at once, otherwise a worker thread works it out and
 * stores it. The worker touches no widget: progress and the result are posted to the event thread,
 * where finish() joins the thread and fills the table. The atomic closing_ flag is how the
 * destructor tells the worker to stop.
 */
#include "window/history/AnalysisWindow.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/HistoryDatabase.h"

namespace zd {
namespace {

using history::GameEvent;
using history::HistoryDatabase;

QString qs(const std::string& text) { return QString::fromStdString(text); }

std::unique_ptr<HistoryDatabase> openStore(const std::string& folder, HistoryDatabase::Access access,
                                           std::string& failure) {
  history::OpenReport report;
  auto store = HistoryDatabase::open(folder, access, report);
  // The reason becomes a whole sentence here, ready for the summary label.
  if (!store) failure = "The history " + report.path + " cannot be used: " + report.reason + ".";
  return store;
}

bool isRoll(const GameEvent& event) {
  return event.kind == GameEvent::Kind::Roll || event.kind == GameEvent::Kind::AutomaticRoll;
}

}  // namespace

AnalysisWindow::AnalysisWindow(std::string folder, std::int64_t game, history::GameAnalyst& analyst, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)), id_(game), analyst_(analyst) {
  setObjectName(QStringLiteral("analysis"));
  // This window neither keeps the program running nor ends it when closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("analysisSummary"));
  summary_->setWordWrap(true);
  layout->addWidget(summary_);
  progress_ = new QProgressBar;
  progress_->setObjectName(QStringLiteral("analysisProgress"));
  progress_->setFormat(QStringLiteral("Decision %v of %m"));
  layout->addWidget(progress_);
  table_ = new QTableWidget(0, 7);
  table_->setObjectName(QStringLiteral("analysisTable"));
  table_->setHorizontalHeaderLabels({"Turn", "Dice", "You", "The advisor", "Points lost", "±", "Costliest"});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setVisible(false);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(table_);
  resize(820, 560);
  // Comes last because it may fill the label, the bar and the table straight away.
  start();
}

AnalysisWindow::~AnalysisWindow() {
  // The flag must be set before the join: the worker sees it at its next progress call, and
  // without it the join would wait for the whole analysis. The join itself is needed because the
  // worker uses this object, and destroying a joinable thread ends the program.
  closing_ = true;
  if (worker_.joinable()) worker_.join();
}

void AnalysisWindow::start() {
  std::string failure;
  const auto store = openStore(folder_, HistoryDatabase::Access::ReadOnly, failure);
  if (store) game_ = store->game(id_);
  // Reached both when the store did not open and when it has no game of this id; an empty failure
  // text tells the second case from the first.
  if (!game_) {
    setWindowTitle(QStringLiteral("Analysis"));
    summary_->setText(failure.empty() ? QStringLiteral("The history holds no such game.") : qs(failure));
    progress_->hide();
    return;
  }
  setWindowTitle(QStringLiteral("Analysis of the game of %1")
                     .arg(QDateTime::fromSecsSinceEpoch(game_->ended).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
  if (const std::optional<history::GameAnalysis> kept = store->analysis(id_)) {
    progress_->hide();
    showAnalysis(*kept);
    return;
  }
  summary_->setText(QStringLiteral("The advisor plays every decision out, both ways…"));
  // The worker gets its own copy of the game and opens its own store for writing, so it shares
  // neither game_ nor the store opened above.
  worker_ = std::thread([this, game = *game_] {
    std::optional<history::GameAnalysis> analysis;
    std::string problem;
    try {
      analysis = analyst_.analyse(game, [this](int done, int total) {
        // Widgets belong to the event thread, so the step is queued there. Returning false asks
        // the analyst to stop.
        QMetaObject::invokeMethod(this, [this, done, total] { progress(done, total); }, Qt::QueuedConnection);
        return !closing_;
      });
      if (analysis) {
        const auto writable = openStore(folder_, HistoryDatabase::Access::ReadWrite, problem);
        // A failed save leaves the analysis in place and sets only the problem text, so finish()
        // can still show the figures.
        if (writable && !writable->saveAnalysis(id_, *analysis)) {
          problem = "The analysis could not be kept in the history: " + writable->lastError() + ".";
        }
      }
    } catch (const std::exception& e) {
      problem = std::string("This game cannot be analysed: ") + e.what() + ".";
    }
    // The destructor may already be waiting in its join, so nothing more is posted; a finished
    // analysis has had its save attempt by now.
    if (closing_) return;
    QMetaObject::invokeMethod(
        this, [this, analysis, problem] { finish(analysis, problem); }, Qt::QueuedConnection);
  });
}

void AnalysisWindow::progress(int done, int total) {
  progress_->setMaximum(total);
  progress_->setValue(done);
}

void AnalysisWindow::finish(std::optional<history::GameAnalysis> analysis, const std::string& failure) {
  // The worker posts this call as its last act, so the wait is short.
  if (worker_.joinable()) worker_.join();
  progress_->hide();
  if (!analysis) {
    summary_->setText(qs(failure));
    return;
  }
  showAnalysis(*analysis);
  // An analysis together with a failure text means that it could not be stored. Its figures are
  // shown with the reason below, and analysed() is not emitted, as the history has nothing new to
  // read.
  if (!failure.empty()) summary_->setText(summary_->text() + "\n" + qs(failure));
  if (failure.empty()) emit analysed();
}

void AnalysisWindow::showAnalysis(const history::GameAnalysis& analysis) {
  const std::vector<GameEvent>& events = game_->events;
  const std::vector<std::size_t> costliest = analysis.costliest(3);
  int differing = 0;
  table_->setRowCount(static_cast<int>(analysis.decisions.size()));
  for (std::size_t d = 0; d < analysis.decisions.size(); ++d) {
    const history::DecisionAnalysis& decision = analysis.decisions[d];
    // An index beyond the recorded events leaves the row blank, so row d still belongs to decision
    // d.
    if (decision.event >= events.size()) continue;
    // Turn and dice are rebuilt from the events before the decision. With a roll, a booking and a
    // roll before event 3, the turn is 2 and the faces are those of the second roll.
    int turn = 1;
    Faces faces{};
    for (std::size_t e = 0; e < decision.event; ++e) {
      if (events[e].kind == GameEvent::Kind::Booking) ++turn;
      if (isRoll(events[e])) faces = events[e].faces;
    }
    QString dice;
    for (int face : faces) dice += QString::number(face) + u' ';
    const std::string chosen = history::describe(decision.chosen, faces);
    const std::string best = history::describe(decision.best, faces);
    // The choices are compared by their descriptions, so two that read alike for these dice count
    // as the same.
    const bool same = chosen == best;
    if (!same) ++differing;
    // The list holds decision indices, costliest first: with 7, 2, 9 in it, decision 2 is found at
    // position 1 and shown as 2.
    const auto rank = std::ranges::find(costliest, d);
    const QStringList cells{QString::number(turn),
                            dice.trimmed(),
                            qs(chosen),
                            same ? QStringLiteral("the same") : qs(best),
                            QString::number(decision.loss, 'f', 1),
                            same ? QString() : QString::number(decision.error, 'f', 1),
                            rank == costliest.end() ? QString() : QString::number(rank - costliest.begin() + 1)};
    for (int column = 0; column < cells.size(); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (rank != costliest.end()) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      table_->setItem(static_cast<int>(d), column, item);
    }
  }
  summary_->setText(QStringLiteral("Total %1. Points lost: %2 ± %3, in %4 of %5 decisions unlike the advisor's.")
                        .arg(game_->figures.total)
                        .arg(QString::number(analysis.pointsLost, 'f', 1), QString::number(analysis.error, 'f', 1))
                        .arg(differing)
                        .arg(analysis.decisions.size()));
}

}  // namespace zd
