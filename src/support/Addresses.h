// Where the program's links lead: the project's own site. The About box and
// the help menu both take their addresses from here.
#pragma once

namespace zamfor {

inline constexpr char kMakerSite[] = "https://zamfor.org/";
inline constexpr char kSupportAddress[] = "support@zamfor.org";
inline constexpr char kSupportPage[] = "https://zamfor.org/support";
inline constexpr char kForumPage[] = "https://zamfor.org/forum";
inline constexpr char kFeatureRequestPage[] = "https://zamfor.org/request-a-feature";
inline constexpr char kReferPage[] = "https://zamfor.org/tell-a-friend";
// The instructions on the site, for a copy of the program that lost its own.
inline constexpr char kHelpPage[] = "https://zamfor.org/help";

}  // namespace zamfor
