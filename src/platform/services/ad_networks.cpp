/*
 * Gives the lower-case name of a show result; a value outside the enum reads as "failed".
 */
#include "platform/services/ad_networks.h"

namespace ma {

const char* ShowResultName(AdNetworkB::ShowResult result) {
  switch (result) {
    case AdNetworkB::ShowResult::Finished: return "finished";
    case AdNetworkB::ShowResult::Skipped: return "skipped";
    case AdNetworkB::ShowResult::Failed: return "failed";
  }
  return "failed";
}

}  // namespace ma
