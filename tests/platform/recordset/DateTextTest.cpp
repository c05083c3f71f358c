/*
 * Checks the three date readers against per-locale cases. dateFromText reads what a user types:
 * the current locale's own short and long formats plus ISO forms. dateFromLiteral reads
 * month-first, falling back to typed forms. dateFromStoredText gives the same result in every
 * locale. Each case sets its locale with a ScopedLocale for the life of that case, and an invalid
 * QDateTime means the text reads as no date.
 */
#include "recordset/DateText.h"
#include "QtPrinters.h"
#include "ScopedLocale.h"

#include <gtest/gtest.h>

using namespace rec;

namespace {

// Each case holds one locale, one input text and the date-time expected from it.
struct Case
{
    const char* locale;
    const char* text;
    QDateTime expected; // invalid: no date
};

// Builds a local date-time whose seconds are zero, matching the texts below, none of which carries
// seconds.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// These locales are used for round trips and for the locale-independence checks.
const char* const locales[] = { "C", "en_US", "en_GB", "de_DE" };

} // namespace

TEST(DateTextTest, TypedDatesAreReadInTheLocalesOwnFormats)
{
    // Two-digit years fall within a hundred-year window: 29 gives 2029, 30 gives 1930, 99 gives
    // 1999 and 00 gives 2000. Day and month order follow the locale, so "25/12/2003" is no date in
    // en_US and "12/25/2003" is no date in en_GB.
    const QList<Case> cases {
        { "en_US", "12/25/03", at(2003, 12, 25) },
        { "en_US", "12/25/2003", at(2003, 12, 25) },
        { "en_US", "1/5/29", at(2029, 1, 5) },
        { "en_US", "1/5/30", at(1930, 1, 5) },
        { "en_US", "12/31/99", at(1999, 12, 31) },
        { "en_US", "1/1/00", at(2000, 1, 1) },
        { "en_US", "Thursday, December 25, 2003", at(2003, 12, 25) },
        { "en_US", "12/25/03 3:45 PM", at(2003, 12, 25, 15, 45) },
        { "en_US", "25/12/2003", {} },
        { "en_GB", "03/02/2001", at(2001, 2, 3) },
        { "en_GB", "3/2/2001", at(2001, 2, 3) },
        { "en_GB", "25/12/03", at(2003, 12, 25) },
        { "en_GB", "12/25/2003", {} },
        { "de_DE", "25.12.03", at(2003, 12, 25) },
        { "de_DE", "25.12.2003", at(2003, 12, 25) },
        { "de_DE", "5.1.99", at(1999, 1, 5) },
        { "de_DE", "Donnerstag, 25. Dezember 2003", at(2003, 12, 25) },
        { "de_DE", "25.12.03 14:30", at(2003, 12, 25, 14, 30) },
        { "C", "25 Dec 2003", at(2003, 12, 25) },
        { "C", "25 Dec 03", at(2003, 12, 25) },
        // ISO forms are read everywhere; the month-first form is no typed date.
        { "de_DE", "2003-12-25", at(2003, 12, 25) },
        { "C", "2003-12-25 14:30:00", at(2003, 12, 25, 14, 30) },
        { "C", "12/25/2003", {} },
        { "en_US", "  12/25/03  ", at(2003, 12, 25) },
        { "en_US", "", {} },
        { "en_US", "13/45/03", {} },
        { "de_DE", "setup", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.text + "'");
        const ScopedLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(dateFromText(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(DateTextTest, TheLocalesShortFormatReadsBackAsTheSameDay)
{
    // The list includes today and a date in 1930, the first year of the two-digit window, so short
    // formats that print two-digit years still read back to the same day at midnight.
    const QDate days[] = { QDate(2003, 12, 25), QDate(2029, 1, 5), QDate(1930, 6, 30),
        QDate(2001, 2, 3), QDate::currentDate() };
    for (const char* name : locales) {
        const ScopedLocale locale(QString::fromLatin1(name));
        for (const QDate& day : days) {
            for (const QLocale::FormatType format : { QLocale::ShortFormat, QLocale::LongFormat }) {
                const QString text = QLocale().toString(day, format);
                SCOPED_TRACE(std::string(name) + " '" + text.toStdString() + "'");
                EXPECT_EQ(dateFromText(text), day.startOfDay());
            }
        }
    }
}

TEST(DateTextTest, LiteralsAreMonthFirstInEveryLocale)
{
    // Here "03/02/2001" is read month-first even under en_GB, giving March 2, while forms that
    // cannot be month-first fall back to the locale's reading.
    const QList<Case> cases {
        { "en_GB", "03/02/2001", at(2001, 3, 2) },
        { "de_DE", "12/25/03", at(2003, 12, 25) },
        { "C", "12/25/2003 14:30:00", at(2003, 12, 25, 14, 30) },
        { "en_US", "1/5/29", at(2029, 1, 5) },
        { "en_US", "2003-12-25", at(2003, 12, 25) },
        // Anything else is read as the user would type it.
        { "de_DE", "25.12.2003", at(2003, 12, 25) },
        { "en_GB", "25/12/2003", at(2003, 12, 25) },
        { "en_US", "yesterday", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " #" + c.text + "#");
        const ScopedLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(dateFromLiteral(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(DateTextTest, StoredDatesDoNotDependOnTheLocale)
{
    // The slash form is month-first, and the dotted form and empty text read as no date, whichever
    // of the locales is set.
    const QList<std::pair<const char*, QDateTime>> cases {
        { "2003-12-25", at(2003, 12, 25) },
        { "2003-12-25 14:30:00", at(2003, 12, 25, 14, 30) },
        { "2003-12-25T14:30:00", at(2003, 12, 25, 14, 30) },
        { "12/25/2003", at(2003, 12, 25) },
        { "03/02/2001", at(2001, 3, 2) },
        { "25.12.2003", {} },
        { "", {} },
    };
    for (const char* name : locales) {
        const ScopedLocale locale(QString::fromLatin1(name));
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE(std::string(name) + " '" + text + "'");
            EXPECT_EQ(dateFromStoredText(QString::fromUtf8(text)), expected);
        }
    }
}
