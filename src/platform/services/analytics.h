#pragma once
// The app-events analytics SDK as the game sees it: initialised or not, initialise,
// report the app's activation, log a named event with its parameters. Main thread.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace ma {

using AnalyticsValue = std::variant<std::int32_t, float>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init() = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

// The analytics of a World without an SDK: never initialised, events go nowhere.
class NullAnalyticsSdk final : public AnalyticsSdk {
 public:
  bool IsInitialized() const override { return false; }
  void Init() override {}
  void ActivateApp() override {}
  void LogAppEvent(const std::string& /*name*/, const AnalyticsParams& /*params*/) override {}
};

}  // namespace ma
