#pragma once
// DateTime: a point in time as the forms count it, days since 1899-12-30 with the time of day as the
// fraction (0.5 is noon). Differences and comparisons are in days (a clock check of three hours compares
// against 0.125). Dates before 1899-12-30 are negative; the time part is then still the positive fraction.
#include <QDate>
#include <QDateTime>
#include <QTime>

namespace rt {

class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : m_days(days) {}

    // Current local date and time, today's date at midnight.
    static DateTime now();
    static DateTime today();
    // Raise rt::ConvertError when a part is out of range.
    static DateTime encodeDate(int year, int month, int day);
    static DateTime encodeTime(int hour, int minute, int second, int msec = 0);
    static DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
    static bool tryEncodeDate(int year, int month, int day, DateTime &out);
    static DateTime fromQDate(const QDate &d);
    static DateTime fromQDateTime(const QDateTime &dt);

    void decodeDate(int &year, int &month, int &day) const;
    // The time is rounded to the millisecond.
    void decodeTime(int &hour, int &minute, int &second, int &msec) const;
    QDate toQDate() const;
    QTime toQTime() const;
    QDateTime toQDateTime() const;

    double days() const { return m_days; }
    DateTime datePart() const;
    DateTime timePart() const;
    int year() const;
    int month() const;
    int day() const;
    // 1 = Sunday ... 7 = Saturday, as the original counts.
    int dayOfWeek() const;

    DateTime operator+(double days) const { return DateTime(m_days + days); }
    DateTime operator-(double days) const { return DateTime(m_days - days); }
    double operator-(const DateTime &o) const { return m_days - o.m_days; }
    DateTime &operator+=(double days) { m_days += days; return *this; }
    auto operator<=>(const DateTime &o) const = default;
    bool operator==(const DateTime &o) const = default;

private:
    double m_days = 0;
};

} // namespace rt
