/*
 * Checks the help pages by reading them as text and searching them with regular expressions. The
 * tests follow links between pages, look for active content, compare the rules table with the
 * game's own categories, and pass the links of the shipped information file through the real link
 * filter. The first two work on the map from allPages, while the rules test reads its one page
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/Categories.h"
#include "settings/SettingsStore.h"
#include "tests/web/WebTestFolders.h"
#include "web/LinkFilter.h"
#include "web/LinkTable.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceHelp = fs::path(ZD_SOURCE_DIR) / "data" / "help";

// A file that cannot be opened gives an empty string and no error, so it is the checks on the text
// that fail.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Pages are keyed by bare file name, the form in which they link to each other.
std::map<std::string, std::string> allPages() {
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(kSourceHelp)) {
    pages[entry.path().filename().string()] = readFile(entry.path());
  }
  return pages;
}

// Returns the first capture group of each match, so a pattern passed in needs at least one group.
std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1].str());
  }
  return found;
}

TEST(HelpPagesTest, EveryLinkNamesAPageAndPlaceThatExist) {
  const auto pages = allPages();
  ASSERT_GE(pages.size(), 6u);
  // The ids of all pages are gathered before a link is checked, since a link may lead to a page
  // that comes later in the map.
  std::map<std::string, std::set<std::string>> ids;
  for (const auto& [name, text] : pages) {
    for (const std::string& id : matches(text, std::regex(R"re(\bid="([^"]*)")re"))) {
      ids[name].insert(id);
    }
  }
  for (const auto& [name, text] : pages) {
    SCOPED_TRACE(name);
    const auto links = matches(text, std::regex(R"re(<a\s[^>]*href="([^"]*)")re"));
    EXPECT_FALSE(links.empty());
    for (const std::string& link : links) {
      // "rules.html#zero" splits into "rules.html" and "zero". Without a '#', find gives npos and
      // substr returns the whole link. A bare "#zero" gives an empty page name and fails, so links
      // within a page must name their page too.
      const auto hash = link.find('#');
      const std::string page = link.substr(0, hash);
      ASSERT_TRUE(pages.count(page)) << link;
      if (hash != std::string::npos) {
        EXPECT_TRUE(ids[page].count(link.substr(hash + 1))) << link;
      }
    }
  }
}

TEST(HelpPagesTest, ThePagesArePlainHtmlWithoutScript) {
  for (const auto& [name, text] : allPages()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fs::path(name).extension(), ".html");
    // rfind limited to position 0 matches only at the very start, so even a blank line before the
    // doctype fails.
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(text.find("</html>"), std::string::npos);
    // The third pattern finds inline event handlers: in "<p onclick=" the blank, "onclick" and "="
    // match it.
    for (const std::regex& forbidden : {std::regex("<script", std::regex::icase),
                                       std::regex("javascript:", std::regex::icase),
                                       std::regex(R"(\son[a-z]+\s*=)", std::regex::icase),
                                       std::regex("<(iframe|object|embed|form)", std::regex::icase)}) {
      EXPECT_FALSE(std::regex_search(text, forbidden));
    }
  }
}

// Each category's row: its caption, its maximum, an example throw and the
// points that throw scores, as the game itself computes them.
TEST(HelpPagesTest, TheRulesShowEveryCategoryWithThePointsTheGameGives) {
  const std::string rules = readFile(kSourceHelp / "rules.html");
  // Groups: 1 is the caption, 2 the maximum, 3 the six faces, 4 the repeated blank and face inside
  // group 3, and 5 the points. A new group shifts the numbers used below.
  const std::regex row(
      R"re(<tr class="category"><td class="name">([^<]*)</td><td>[^<]*</td>)re"
      R"re(<td class="maximum">(\d+)</td><td class="throw">([1-6]( [1-6]){5})</td>)re"
      R"re(<td class="points">(\d+)</td></tr>)re");
  // An smatch holds iterators into the searched text, so rules must stay alive and unchanged while
  // the rows are used. Of two rows with one caption, the later is kept.
  std::map<std::string, std::smatch> rows;
  for (auto it = std::sregex_iterator(rules.begin(), rules.end(), row);
       it != std::sregex_iterator(); ++it) {
    rows[(*it)[1].str()] = *it;
  }
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(kCategoryCount));
  for (const CategoryInfo& category : allCategories()) {
    SCOPED_TRACE(std::string(category.caption));
    const auto found = rows.find(std::string(category.caption));
    ASSERT_NE(found, rows.end());
    const std::smatch& m = found->second;
    EXPECT_EQ(std::stoi(m[2].str()), category.maximum);
    Faces faces{};
    std::istringstream throwText(m[3].str());
    for (int& face : faces) throwText >> face;
    const int points = category.rule(FaceCounts(faces));
    // An example must score: without this check a page showing 0 for a throw that earns nothing
    // would pass the comparison.
    EXPECT_GT(points, 0);
    EXPECT_EQ(std::stoi(m[5].str()), points);
  }
  for (const char* part : {"id=\"bonus\"", "reach 84", "bonus of 100", "id=\"all-same\"",
                           "adds 5 points", "id=\"carried\"", "id=\"first-roll\"", "id=\"zero\"",
                           "No points. Are you sure?"}) {
    EXPECT_NE(rules.find(part), std::string::npos) << part;
  }
}

// The shipped information file names the help pages by paths that the link
// filter opens as local pages, in the source tree and beside the built program.
TEST(HelpPagesTest, TheShippedHelpLinksOpenThePagesBesideTheProgram) {
  // Each folder serves both as the home of its own Current.zdc and as the base against which the
  // filter resolves the links.
  for (const fs::path& folder : {fs::path(ZD_SOURCE_DIR) / "data", fs::path(ZD_RUNTIME_DIR)}) {
    SCOPED_TRACE(folder.string());
    SettingsStore store;
    const LinkTable links = LinkTable::read(store, (folder / "Current.zdc").string());
    test::RecordingLinkOpener desktop;
    const LinkFilter filter(folder, desktop);
    for (const std::string& link : {links.help, links.whatsNew}) {
      const auto admitted = filter.admit(link);
      ASSERT_TRUE(admitted.has_value()) << link;
      EXPECT_TRUE(admitted->localPage);
      EXPECT_TRUE(fs::exists(folder / link));
    }
  }
}

}  // namespace
}  // namespace zd
