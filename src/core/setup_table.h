#pragma once
// The setup tables SETUP0, SETUP1 and SETUP2: lines of the configurator's files addressed
// by number (SETUP2[26]). Every index the till reads is a named SetupKey (setup_index.h) that
// carries how its value is read, so callers never write a bare number nor choose the rule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/amount.h"

namespace till {

// How a line is read before it is compared or used.
enum class Read {
    Raw,     // as it stands
    Trim,    // blanks around removed
    Upper,   // trimmed and upper-cased
    Number,  // lenient number: empty or non-numeric text is 0
};

enum class Table { SETUP0, SETUP1, SETUP2 };

struct SetupKey {
    Table table;
    int index;  // 1-based line of the table
    Read read;
};

// The lines of a setup file (Windows path): Windows-1252 read as text, a line ending at CR LF,
// at LF or at a CR alone (files saved by other editors), without the line ends. nullopt when
// the file cannot be read.
std::optional<std::vector<std::string>> readSetupLines(std::string_view path);
// The first line of a file by the same rule (its version stamp); "" when it cannot be read.
std::string firstSetupLine(std::string_view path);

class SetupTable {
public:
    // SETUP0 and SETUP1 files start with a version stamp that is not stored.
    SetupTable(Table which, bool skipStamp);

    Table which() const { return which_; }
    // Loads a file (Windows path). False when it cannot be read; the table is then left empty
    // (stamp included). Lines past kCapacity are ignored.
    bool load(std::string_view path);
    // Loads lines already read (the first is the stamp when the table skips one).
    void loadLines(const std::vector<std::string>& lines);
    void clear();
    const std::string& stamp() const { return stamp_; }

    // The cell as it stands: "" for a missing line or an index out of range.
    const std::string& raw(int index) const;
    // Changes a cell for the rest of the run (never written back to the file).
    void set(int index, std::string value);
    void set(const SetupKey& k, std::string value) { set(k.index, std::move(value)); }

    // The cell read by its key's rule.
    std::string text(const SetupKey& k) const;
    // Lenient number of the cell (after trimming), whatever the key's rule.
    double number(const SetupKey& k) const;
    int64_t integer(const SetupKey& k) const;
    plat::Amount amount(const SetupKey& k) const;
    // The cell, read by its rule, equals `value` ("S" by default).
    bool is(const SetupKey& k, std::string_view value = "S") const;
    // The cell, read by its rule, starts with `prefix`.
    bool startsWith(const SetupKey& k, std::string_view prefix) const;
    int size() const { return static_cast<int>(cells_.size()); }

    static constexpr int kCapacity = 1000;

private:
    Table which_;
    bool skipStamp_;
    std::string stamp_;
    std::vector<std::string> cells_;  // cells_[0] is index 1
};

}  // namespace till
