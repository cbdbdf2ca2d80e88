#pragma once
// What the lines of the listing add up to, kept up to date line by line, so
// that a keystroke finds the problems its line has with the others (a target
// no line has, a number not above the line before) without reading every
// line: how many stored lines carry each number, the size of the body, and
// how many errors and warnings are marked.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tape/analysis.h"

class ProblemTotals {
public:
    // One line's part in the totals.
    struct Share {
        bool stored = false;
        unsigned long number = 0;
        std::size_t size = 0;  // its record, when stored
        int errors = 0;
        int warnings = 0;
    };

    void add(const Share& s) { count(s, 1); }
    void remove(const Share& s) { count(s, -1); }

    // Whether a stored line carries `number`.
    bool has(unsigned long number) const { return number < counts_.size() && counts_[number] > 0; }
    // Whether the whole body, end marker included, fits in a tape record.
    bool bodyFits() const { return quenlo::fits_in_body(body_, 0); }
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }

    // Set when a change may alter the problems of lines other than the ones
    // analysed again: a stored line number came or went, or the body is too
    // long. The problems across all lines are then found again.
    bool lookAtEveryLine = false;

private:
    void count(const Share& s, int sign) {
        if (s.stored) {
            const bool numbered = s.number < counts_.size();
            if (sign > 0) {
                body_ += s.size;
                if (numbered) ++counts_[s.number];
            } else {
                body_ -= s.size;
                if (numbered) --counts_[s.number];
            }
        }
        errors_ += sign * s.errors;
        warnings_ += sign * s.warnings;
    }

    std::vector<std::uint32_t> counts_ = std::vector<std::uint32_t>(quenlo::kMaxLineNumber + 1);
    std::size_t body_ = 0;
    int errors_ = 0;
    int warnings_ = 0;
};
