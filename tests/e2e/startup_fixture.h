#pragma once
// Whole-till runs for the start-up: the shared harness's headless till on a copy of the demo
// store (support/till_harness.h), under the names these tests use.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "platform/files.h"
#include "platform/temp_root.h"
#include "core/setup_table.h"
#include "support/till_harness.h"
#include "ui/form.h"

namespace startup_e2e {

inline const std::filesystem::path kDemo = support::kDemoStore;
inline constexpr const char* kServerData = R"(\\SERVIDOR\TRIVANO\DADOS\)";
inline constexpr const char* kTillData = R"(C:\VARELO\DADOS\)";

inline std::string at(const char* folder, const std::string& name) { return folder + name; }

using TillRun = support::TillRun;
using DemoStoreRun = support::DemoStoreTill;

}  // namespace startup_e2e
