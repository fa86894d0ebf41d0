/*
 * Declares the functions that print a set's distances, how far drawings are tolerated, and the
 * cost of reads that succeed or find nothing.
 */
#pragma once

#include <string>
#include <vector>

#include "distances.h"
#include "read_cost.h"
#include "drawings.h"
#include "tolerance.h"

namespace tile_likeness {

void printSetFigures(const std::string& title, int tileCount, const Distances& distances, int limit);

void printToleranceHeader();
void printTolerance(const Drawing& drawing, const Tolerance& tolerance);

void printReadCost(int tileCount, ReadCost readAsItself, ReadCost readAsNothing);

}  // namespace tile_likeness
