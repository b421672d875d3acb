/*
 * Converts between a count of days (a double) and Qt dates and times by offsetting Julian day
 * numbers from 1899-12-30. The encode functions check ranges and throw ConvertError, and each
 * decoder goes through split, which rounds to the millisecond. For dates before the base the day
 * count is negative and the time is added away from zero, so the time part stays a positive
 * fraction.
 */
#include "core/DateTime.h"

#include "core/Exception.h"

#include <cmath>

namespace rt {

namespace {
constexpr qint64 MsPerDay = 86400000;
const qint64 BaseJulianDay = QDate(1899, 12, 30).toJulianDay();

// Splits into whole days (signed) and milliseconds of the day, rounding to the millisecond with the carry.
void split(double v, qint64 &day, qint64 &ms)
{
    // Works on the absolute value and restores the sign afterwards: -1.25 gives total 108000000
    // ms, so day 1 and ms 21600000, and then day -1 at 06:00. A value just under 1.0 rounds to
    // 86400000 ms and carries into day 1 with ms 0.
    qint64 total = std::llround(std::fabs(v) * double(MsPerDay));
    day = total / MsPerDay;
    ms = total % MsPerDay;
    if (v < 0) day = -day;
}
} // namespace

DateTime DateTime::now() { return fromQDateTime(QDateTime::currentDateTime()); }

DateTime DateTime::today() { return fromQDate(QDate::currentDate()); }

bool DateTime::tryEncodeDate(int year, int month, int day, DateTime &out)
{
    // Limits the year to 1 through 9999 and leaves month and day checks to QDate.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
    out = DateTime(double(QDate(year, month, day).toJulianDay() - BaseJulianDay));
    return true;
}

DateTime DateTime::encodeDate(int year, int month, int day)
{
    DateTime d;
    if (!tryEncodeDate(year, month, day, d)) throw ConvertError(QStringLiteral("Invalid argument to date encode"));
    return d;
}

DateTime DateTime::encodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        throw ConvertError(QStringLiteral("Invalid argument to time encode"));
    // For 12:00:00.000 this is 43200000 / 86400000 = 0.5.
    return DateTime(double(((hour * 60 + minute) * 60 + second) * 1000 + msec) / double(MsPerDay));
}

DateTime DateTime::encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    double d = encodeDate(year, month, day).m_days;
    double t = encodeTime(hour, minute, second, msec).m_days;
    // For 1899-12-29 at 06:00 the date is -1 and the time 0.25, so the result is -1.25; the time
    // is subtracted so that the magnitude grows.
    return DateTime(d < 0 ? d - t : d + t);
}

DateTime DateTime::fromQDate(const QDate &d)
{
    // An invalid date gives 0, which is 1899-12-30.
    return d.isValid() ? DateTime(double(d.toJulianDay() - BaseJulianDay)) : DateTime();
}

DateTime DateTime::fromQDateTime(const QDateTime &dt)
{
    if (!dt.isValid()) return DateTime();
    QTime t = dt.time();
    return encodeDateTime(dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(), t.second(), t.msec());
}

void DateTime::decodeDate(int &year, int &month, int &day) const
{
    qint64 d, ms;
    split(m_days, d, ms);
    QDate::fromJulianDay(d + BaseJulianDay).getDate(&year, &month, &day);
}

void DateTime::decodeTime(int &hour, int &minute, int &second, int &msec) const
{
    qint64 d, ms;
    split(m_days, d, ms);
    msec = int(ms % 1000);
    second = int(ms / 1000 % 60);
    minute = int(ms / 60000 % 60);
    // ms is always below MsPerDay, so the hour ends up between 0 and 23.
    hour = int(ms / 3600000);
}

QDate DateTime::toQDate() const
{
    qint64 d, ms;
    split(m_days, d, ms);
    return QDate::fromJulianDay(d + BaseJulianDay);
}

QTime DateTime::toQTime() const
{
    int h, m, s, ms;
    decodeTime(h, m, s, ms);
    return QTime(h, m, s, ms);
}

QDateTime DateTime::toQDateTime() const { return QDateTime(toQDate(), toQTime()); }

// trunc rounds toward zero, so -1.25 gives -1, the same day split returns.
DateTime DateTime::datePart() const { return DateTime(std::trunc(m_days)); }

// fabs keeps the fraction positive: -1.25 gives 0.25.
DateTime DateTime::timePart() const { return DateTime(std::fabs(m_days - std::trunc(m_days))); }

int DateTime::year() const { return toQDate().year(); }
int DateTime::month() const { return toQDate().month(); }
int DateTime::day() const { return toQDate().day(); }
// Qt counts Monday as 1 and Sunday as 7; % 7 + 1 maps Sunday to 1, Monday to 2 and Saturday to 7.
int DateTime::dayOfWeek() const { return toQDate().dayOfWeek() % 7 + 1; }

} // namespace rt
