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

}  // namespace ma
