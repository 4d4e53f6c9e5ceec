/*
 * Works out the points of each category from how many dice show each face, never from the order of
 * the dice. The rules are stateless and built on a few helpers: highestFace searches for a face
 * whose count fits, and nOfAKind and twoGroups turn the faces found into points. Face 0 means "not
 * found" throughout, which works because real faces start at 1.
 */
#include "game/ScoringRules.h"

#include "game/GameConstants.h"

namespace zd::rules {
namespace {

int faceTimesCount(const FaceCounts& c, int face) { return face * c.count(face); }

// The highest face, other than `except`, whose count satisfies `fits`; 0 if none.
template <typename Fits>
int highestFace(const FaceCounts& c, Fits fits, int except = 0) {
  // Searching downwards makes the first match the best-paying one.
  for (int face = 6; face >= 1; --face) {
    if (face != except && fits(c.count(face))) return face;
  }
  return 0;
}

// The face with `n` or more dice, scoring n times the face.
int nOfAKind(const FaceCounts& c, int n) {
  // A face of 0 makes the product 0, so a miss needs no check. Only n dice score: 5 5 5 5 2 1 as
  // three of a kind gives 15.
  return n * highestFace(c, [n](int count) { return count >= n; });
}

int straight(const FaceCounts& c, int lowest, int highest, int points) {
  // Dice outside the run or repeated do not matter: 1 2 3 4 5 5 is still a small straight.
  for (int face = lowest; face <= highest; ++face) {
    if (c.count(face) == 0) return 0;
  }
  return points;
}

// A big group and a small group of two different faces (hut, house, tower).
template <typename BigFits, typename SmallFits>
int twoGroups(const FaceCounts& c, BigFits bigFits, int bigFactor, SmallFits smallFits,
              int smallFactor) {
  const int big = highestFace(c, bigFits);
  if (big == 0) return 0;
  // Leaving out the big face stops one face from filling both groups.
  const int small = highestFace(c, smallFits, big);
  if (small == 0) return 0;
  return big * bigFactor + small * smallFactor;
}

int sumOfFaces(const FaceCounts& c) {
  int sum = 0;
  for (int face = 1; face <= 6; ++face) sum += faceTimesCount(c, face);
  return sum;
}

}  // namespace

int ones(const FaceCounts& c) { return faceTimesCount(c, 1); }
int twos(const FaceCounts& c) { return faceTimesCount(c, 2); }
int threes(const FaceCounts& c) { return faceTimesCount(c, 3); }
int fours(const FaceCounts& c) { return faceTimesCount(c, 4); }
int fives(const FaceCounts& c) { return faceTimesCount(c, 5); }
int sixes(const FaceCounts& c) { return faceTimesCount(c, 6); }
int chance(const FaceCounts& c) { return sumOfFaces(c); }

int onePair(const FaceCounts& c) { return nOfAKind(c, 2); }

int twoPairs(const FaceCounts& c) {
  const auto pair = [](int count) { return count >= 2; };
  const int first = highestFace(c, pair);
  if (first == 0) return 0;
  // The second pair needs another face, so 4 4 4 4 1 2 gives 0.
  const int second = highestFace(c, pair, first);
  if (second == 0) return 0;
  return 2 * first + 2 * second;
}

int threePairs(const FaceCounts& c) {
  int pairs = 0;
  int points = 0;
  for (int face = 1; face <= 6; ++face) {
    if (c.count(face) >= 2) {
      ++pairs;
      points += 2 * face;
    }
  }
  // With six dice, three paired faces use them all, so points is then the sum of the throw.
  return pairs >= 3 ? points : 0;
}

int threeOfAKind(const FaceCounts& c) { return nOfAKind(c, 3); }
int fourOfAKind(const FaceCounts& c) { return nOfAKind(c, 4); }
int fiveOfAKind(const FaceCounts& c) { return nOfAKind(c, 5); }

int smallStraight(const FaceCounts& c) { return straight(c, 1, 5, 15); }
int largeStraight(const FaceCounts& c) { return straight(c, 2, 6, 20); }
int fullStraight(const FaceCounts& c) { return straight(c, 1, 6, 21); }

int hut(const FaceCounts& c) {
  // Two triples fit as well, the higher one as the big group: 5 5 5 3 3 3 gives 15 + 6 = 21.
  return twoGroups(c, [](int n) { return n >= 3; }, 3, [](int n) { return n >= 2; }, 2);
}
int house(const FaceCounts& c) {
  return twoGroups(c, [](int n) { return n == 3; }, 3, [](int n) { return n == 3; }, 3);
}
int tower(const FaceCounts& c) {
  return twoGroups(c, [](int n) { return n == 4; }, 4, [](int n) { return n == 2; }, 2);
}

int yatzy(const FaceCounts& c) {
  const int face = highestFace(c, [](int count) { return count == 6; });
  // The miss is tested here because the base would otherwise be paid for any throw.
  return face == 0 ? 0 : kYatzyBase + 6 * face;
}

}  // namespace zd::rules
