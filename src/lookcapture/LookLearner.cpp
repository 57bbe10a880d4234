#include "lookcapture/LookLearner.h"

namespace zamfor {

LookLearner::LookLearner(Look inUse) : inUse_(std::move(inUse)) {}

void LookLearner::OnScreen(const PixelImage&) {}
void LookLearner::OnClick(Point) {}
void LookLearner::StartAgain() {}
std::vector<LearnItem> LookLearner::Items() const { return {}; }
std::string LookLearner::NextStep() const { return "Show the game's board in the browser"; }

}  // namespace zamfor
