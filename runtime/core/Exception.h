#pragma once
// Exceptions of the runtime. Every failure the user may see is an rt::Exception (or a descendant);
// rt::Abort is the silent abort: it unwinds the current operation and is never shown.
#include <QString>
#include <exception>
#include <string>

namespace rt {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }
    // Original class name of the exception ("Exception", "EDatabaseError", ...), for the error form.
    virtual QString className() const { return QStringLiteral("Exception"); }

private:
    QString m_message;
    std::string m_utf8;
};

// The silent abort: unwinds, never shown.
class Abort : public Exception {
public:
    Abort() : Exception(QStringLiteral("Operation aborted")) {}
    QString className() const override { return QStringLiteral("EAbort"); }
};

// A text that could not be converted to a number or a date.
class ConvertError : public Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EConvertError"); }
};

// A floating-point division by zero (or another result that is not a finite number) in amount arithmetic.
class ZeroDivide : public Exception {
public:
    ZeroDivide() : Exception(QStringLiteral("Floating point division by zero")) {}
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EZeroDivide"); }
};

// A failure reported by the database server (or the client library). message() is what the server said,
// sqlState() the five-character SQLSTATE, technicalText() the full text with the statement context.
class DatabaseError : public Exception {
public:
    DatabaseError(QString message, QString sqlState = {}, QString technicalText = {})
        : Exception(message), m_sqlState(std::move(sqlState)),
          m_technical(technicalText.isEmpty() ? std::move(message) : std::move(technicalText)) {}
    const QString &sqlState() const { return m_sqlState; }
    const QString &technicalText() const { return m_technical; }
    QString className() const override { return QStringLiteral("EDatabaseError"); }

private:
    QString m_sqlState;
    QString m_technical;
};

} // namespace rt
