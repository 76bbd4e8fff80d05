#pragma once
// The catalogue is written in British spelling. americanSpelling() finds the first word of a
// text spelt the American way and says how British spelling writes it.
#include <QList>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace quenlith::test {

struct AmericanSpelling {
    QString word;     // as it stands in the text
    QString british;  // how to write it instead
};

namespace detail {
struct SpellingRule {
    QRegularExpression american;
    std::function<QString(const QString&)> british;  // the word as British spelling writes it
};

// Replaces the first match of `from` in a word.
inline std::function<QString(const QString&)> respell(const char* from, const char* to) {
    return [from, to](const QString& word) {
        QString british = word;
        return british.replace(QRegularExpression(QLatin1String(from), QRegularExpression::CaseInsensitiveOption),
                               QLatin1String(to));
    };
}

inline const QList<SpellingRule>& spellingRules() {
    const auto rule = [](const char* pattern, std::function<QString(const QString&)> british) {
        return SpellingRule{QRegularExpression(QStringLiteral("\\b(") + QLatin1String(pattern) + QStringLiteral(")\\b"),
                                               QRegularExpression::CaseInsensitiveOption),
                            std::move(british)};
    };
    // Suffixes are listed, not open-ended, so that words British spelling writes with -or-
    // (humorous, honorary, vigorous, laborious) are not caught.
    static const QList<SpellingRule> rules = {
        rule("(?:col|hon|fav|behavi|neighb|rum|hum|lab|harb|flav|sav|vap|val|vig|splend|parl|arm|ard|cand|clam|"
             "endeav|ferv|od|ranc|rig|tum)or(?:s|ed|ing|ful|less|able|ably|ite|ites|hood|hoods|ly|al|y)?",
             respell("or(?=[a-z]*$)", "our")),
        rule("(?:cent|theat|meag|somb|fib|sab|lust|spect|calib|lit|sepulch|reconnoit)er(?:s|ed|ing)?", respell("er(?=(?:s|ed|ing)?$)", "re")),
        rule("gray(?:s|er|est|ish|ness|ing|ed)?", respell("gray", "grey")),
        rule("(?:travel|cancel|model|label|level|marvel|quarrel|signal|fuel|jewel|counsel|duel|funnel|tunnel|channel|"
             "shovel|total|dial|pedal|unravel|revel|swivel|grovel|yodel|spiral|rival|equal|tranquil)(?:ed|er|ers|ing)",
             respell("l(?=(?:ed|er|ers|ing)$)", "ll")),
        rule("(?!(?:s|pr|se|caps|ba|ma|downs|overs|res|ass)iz)\\w+iz(?:e|es|ed|ing|ation|ations|er|ers)",
             respell("iz(?=[a-z]*$)", "is")),
        rule("(?:anal|paral|catal|breathal)yz(?:e|es|ed|ing)", respell("yz", "ys")),
        rule("(?:preten|defen|offen)se(?:s|less)?", respell("se(?=(?:s|less)?$)", "ce")),
        rule("mold(?:s|ed|ing|y|er|ers|ering)?", respell("mold", "mould")),
        rule("plow(?:s|ed|ing|man|men)?", respell("plow", "plough")),
        rule("toward", respell("toward$", "towards")),
        rule("airplanes?", respell("airplane", "aeroplane")),
        rule("skeptic(?:s|al|ism)?", respell("skep", "scep")),
        rule("jewelry", respell("jewelry", "jewellery")),
        rule("(?:catalog|dialog|analog|monolog|prolog|epilog)s?", respell("og(?=s?$)", "ogue")),
        rule("mustaches?", respell("mustache", "moustache")),
        rule("pajamas", respell("pajamas", "pyjamas")),
        rule("fulfill|fulfills|fulfillment|enroll|enrolls|enrollment|installment|skillful|skillfully|willful|willfully",
             respell("ll(?=(?:s|ment|ful|fully)?$)", "l")),
        rule("gotten", respell("gotten", "got")),
        rule("cozy|donuts?|sulfur|aluminum|omelets?|woolen|artifacts?|maneuvers?|maneuvered|esthetic", [](const QString&) { return QStringLiteral("its British form"); }),
    };
    return rules;
}
}  // namespace detail

inline std::optional<AmericanSpelling> americanSpelling(const QString& text) {
    for (const auto& rule : detail::spellingRules()) {
        const QRegularExpressionMatch match = rule.american.match(text);
        if (match.hasMatch()) return AmericanSpelling{match.captured(1), rule.british(match.captured(1))};
    }
    return std::nullopt;
}

}  // namespace quenlith::test
