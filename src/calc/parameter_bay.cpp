/*
 * Keeps the registers as parallel arrays indexed by slot, and answers a slot outside 0..6 with an
 * empty text or by doing nothing. An axis choice lives in two places, as a slot number and as a
 * button caption. Marking an axis moves both together, while showing a mark changes the caption
 * alone and leaves the chosen slots as they were.
 */
#include "calc/parameter_bay.h"

namespace qrv {

namespace {

bool IsEmptyRegister(const std::string& text) {
  // The test compares text, not numbers, so "0.0" counts as occupied.
  return text == "0" || text.empty();
}

// The getters return references, so the text for a bad slot has to outlive the call.
const std::string kNone;

}  // namespace

const char* AxisCaptionFor(AxisMark mark) {
  if (mark == kXAxisMark) return kXAxisCaption;
  if (mark == kYAxisMark) return kYAxisCaption;
  return kNoAxisCaption;
}

AxisMark AxisMarkOf(const std::string& caption) {
  if (caption == kXAxisCaption) return kXAxisMark;
  if (caption == kYAxisCaption) return kYAxisMark;
  return kNoAxisMark;
}

ParameterBay::ParameterBay() {
  param_.fill("0");
  paramTo_.fill("0");
  axisCaption_.fill(kNoAxisCaption);
}

const std::string& ParameterBay::Param(int slot) const {
  return Valid(slot) ? param_[At(slot)] : kNone;
}

const std::string& ParameterBay::ParamTo(int slot) const {
  return Valid(slot) ? paramTo_[At(slot)] : kNone;
}

const std::string& ParameterBay::ParamText(int slot) const {
  return Valid(slot) ? paramText_[At(slot)] : kNone;
}

const std::string& ParameterBay::AxisCaption(int slot) const {
  return Valid(slot) ? axisCaption_[At(slot)] : kNone;
}

void ParameterBay::SetParam(int slot, std::string text) {
  if (Valid(slot)) param_[At(slot)] = std::move(text);
}

void ParameterBay::SetParamTo(int slot, std::string text) {
  if (Valid(slot)) paramTo_[At(slot)] = std::move(text);
}

void ParameterBay::SetParamText(int slot, std::string text) {
  if (Valid(slot)) paramText_[At(slot)] = std::move(text);
}

void ParameterBay::StoreIfEmpty(int slot, const std::string& text) {
  if (Valid(slot) && IsEmptyRegister(param_[At(slot)])) param_[At(slot)] = text;
}

void ParameterBay::FillRangeEndIfEmpty(int slot, const std::string& text) {
  if (Valid(slot) && IsEmptyRegister(paramTo_[At(slot)])) paramTo_[At(slot)] = text;
}

void ParameterBay::MarkXAxis(int slot) {
  MarkAxis(slot, xAxis_, yAxis_, kXAxisCaption);
}

void ParameterBay::MarkYAxis(int slot) {
  MarkAxis(slot, yAxis_, xAxis_, kYAxisCaption);
}

// With x on slot 2 and y on slot 4, marking x on slot 4 resets caption 2 to "---", overwrites
// caption 4 and sets the y slot to -1, so no slot is chosen for both axes.
void ParameterBay::MarkAxis(int slot, int& axis, int& otherAxis, const char* caption) {
  if (!Valid(slot) || axis == slot) return;
  if (axis != -1) axisCaption_[At(axis)] = kNoAxisCaption;
  axisCaption_[At(slot)] = caption;
  axis = slot;
  if (axis == otherAxis) otherAxis = -1;
}

void ParameterBay::ShowAxisMark(int slot, AxisMark mark) {
  if (Valid(slot)) axisCaption_[At(slot)] = AxisCaptionFor(mark);
}

void ParameterBay::ClearValues() {
  param_.fill("0");
  paramTo_.fill("0");
}

void ParameterBay::ClearNamesAndAxes() {
  ClearNames();
  axisCaption_.fill(kNoAxisCaption);
  xAxis_ = yAxis_ = -1;
}

void ParameterBay::ClearNames() {
  for (std::string& name : paramText_) name.clear();
}

}  // namespace qrv
