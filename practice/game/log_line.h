#pragma once

#include <string>

#include "game/game.h"

namespace practice {

// One line of the event log, without the line end. ms is the time since the
// program started, written with three decimals.
std::string dealLine(double ms, int pairs, int types, const std::string& source);
std::string windowLine(double ms, Point topLeft);
std::string clickLine(double ms, Point p, const ClickResult& result);
std::string clearedLine(double ms);
std::string shuffleLine(double ms);
// Any other event: its words after the time.
std::string eventLine(double ms, const std::string& words);
std::string dropLine(double ms, Point p);
// The game stops answering for freezeMs ms (written before), and answers again.
std::string freezeLine(double ms, int freezeMs);
std::string thawLine(double ms);
// The contest's props: every tile shows its back, and its face again; the
// board drawn darker, and as before; a new pair of type on two empty cells.
std::string faceDownLine(double ms);
std::string faceUpLine(double ms);
std::string dimLine(double ms);
std::string undimLine(double ms);
std::string addLine(double ms, Cell a, Cell b, int type);
// A prop's line that is only its word (mirror, unmirror, fog, unfog, tint,
// untint); a pair of type on a and b that the game removed by itself.
std::string eventLine(double ms, const char* word);
std::string bombLine(double ms, Cell a, Cell b, int type);
// How long the window took over a click, up to its picture being painted.
std::string tookLine(double ms, double tookMs);

}  // namespace practice
