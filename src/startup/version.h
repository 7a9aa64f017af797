#pragma once
// Version of the till program: "V:" + major + "." + revision is shown on the screens.
namespace till {
constexpr int kVersionMajor = 1;
constexpr int kVersionRevision = 0;
}  // namespace till
