// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one table the benchmark prints: each figure beside its reference, the
// ratio between them, the target and whether it is met. Printed as a Markdown
// table so that it can go into BENCHMARKS.md as it is.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kovra::bench {

class BenchTable final {
public:
    enum class Verdict { Pass, Fail, Info };

    struct Row {
        std::string figure;
        std::string kovra;
        std::string reference;
        std::string ratio;
        std::string target;
        Verdict verdict = Verdict::Info;
    };

    void add(Row row) { m_rows.push_back(std::move(row)); }
    bool anyFailed() const;
    void print(std::ostream &out) const;

    // "12.3" with the given decimals.
    static std::string number(double value, int decimals);
    // "1.23x", or "-" when the reference is zero.
    static std::string ratio(double value, double reference);

private:
    std::vector<Row> m_rows;
};

} // namespace kovra::bench
