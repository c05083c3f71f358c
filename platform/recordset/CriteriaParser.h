// Parses filter and find texts: "[field] op value" terms with = < > <= >= <> LIKE,
// values in single quotes (a doubled quote inside), #date#, numbers or NULL, joined
// by AND / OR with parentheses. A rejected text raises Error naming the problem and
// its 1-based position. Parentheses may nest MaxNesting levels deep; chains of
// AND and OR may be as long as the text allows.
#pragma once

#include "Criteria.h"

namespace rec {

class CriteriaParser
{
public:
    static constexpr int MaxNesting = 100;

    // what names the text in messages, e.g. "Filter" or "Find criteria".
    static std::unique_ptr<CriteriaNode> parse(const QString& text, const QString& what);
};

} // namespace rec
