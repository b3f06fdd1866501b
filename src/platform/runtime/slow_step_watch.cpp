/*
 * Times component steps and whole passes against a threshold and reports those that exceed it, to
 * the sink if one was given and otherwise to the log.
 */
#include "platform/runtime/slow_step_watch.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"

namespace ma {
namespace {

double SlowStepSteadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string SlowStepClassName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
  // fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && readable ? readable.get() : type.name();
  for (std::size_t at; (at = name.find("ma::")) != std::string::npos;) name.erase(at, 4);
  return name;
}

}  // namespace

SlowStepWatch::SlowStepWatch(double thresholdMs, Clock clock, Sink sink)
    : thresholdMs_(thresholdMs), clock_(std::move(clock)), sink_(std::move(sink)) {}

// `began` must be a reading of this same clock, since only differences between readings mean
// anything.
double SlowStepWatch::Now() const { return clock_ ? clock_() : SlowStepSteadyMs(); }

void SlowStepWatch::EndStep(std::uint64_t frame, const Component& component, double began) {
  const double ms = Now() - began;
  // A step of exactly the threshold is not reported. The description is built only past this test,
  // so quick steps do not pay for demangling.
  if (ms > thresholdMs_) Report({frame, Describe(component), ms});
}

void SlowStepWatch::EndPass(std::uint64_t frame, const char* pass, double began) {
  const double ms = Now() - began;
  if (ms > thresholdMs_) Report({frame, pass, ms});
}

std::string SlowStepWatch::Describe(const Component& component) {
  return SlowStepClassName(typeid(component)) + " on '" + component.gameObject().name() + "'";
}

void SlowStepWatch::Report(SlowStep step) {
  // Counted before the sink is chosen, so both ways of reporting are included.
  ++reported_;
  if (sink_) {
    sink_(step);
    return;
  }
  spdlog::warn("slow frame step: frame {}: {} took {:.2f} ms (over {} ms)", step.frame, step.what, step.ms,
               thresholdMs_);
}

}  // namespace ma
