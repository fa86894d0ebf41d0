#include "game/log_line.h"

#include <cstdio>

namespace practice {

namespace {

// Rounds to three decimals and pads with zeros: 1234.5 gives 1234.500.
std::string stamp(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// Two dashes stand for no cell, so a click's outcome starts at the same field with or without one.
std::string cellText(const std::optional<Cell>& cell) {
    return cell ? std::to_string(cell->x) + " " + std::to_string(cell->y) : "- -";
}

}  // namespace

// source comes last, so spaces in it shift no other field.
std::string dealLine(double ms, int pairs, int types, const std::string& source) {
    return stamp(ms) + " deal " + std::to_string(pairs) + " " + std::to_string(types) + " " + source;
}

std::string windowLine(double ms, Point topLeft) {
    return stamp(ms) + " window " + std::to_string(topLeft.x) + " " + std::to_string(topLeft.y);
}

std::string clickLine(double ms, Point p, const ClickResult& result) {
    return stamp(ms) + " click " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + cellText(result.cell) + " " +
           outcomeText(result);
}

std::string clearedLine(double ms) { return stamp(ms) + " cleared"; }

std::string shuffleLine(double ms) { return stamp(ms) + " shuffle"; }

std::string eventLine(double ms, const std::string& words) { return stamp(ms) + " " + words; }

std::string freezeLine(double ms, int freezeMs) { return stamp(ms) + " freeze " + std::to_string(freezeMs); }

std::string thawLine(double ms) { return stamp(ms) + " thaw"; }

std::string faceDownLine(double ms) { return stamp(ms) + " facedown"; }

std::string faceUpLine(double ms) { return stamp(ms) + " faceup"; }

std::string dimLine(double ms) { return stamp(ms) + " dim"; }

std::string undimLine(double ms) { return stamp(ms) + " undim"; }

std::string addLine(double ms, Cell a, Cell b, int type) {
    return stamp(ms) + " add " + cellText(a) + " " + cellText(b) + " " + std::to_string(type);
}

std::string eventLine(double ms, const char* word) { return stamp(ms) + " " + word; }

std::string bombLine(double ms, Cell a, Cell b, int type) {
    return stamp(ms) + " bomb " + cellText(a) + " " + cellText(b) + " " + std::to_string(type);
}

std::string tookLine(double ms, double tookMs) { return stamp(ms) + " took " + stamp(tookMs); }

std::string dropLine(double ms, Point p) {
    return stamp(ms) + " drop " + std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace practice
