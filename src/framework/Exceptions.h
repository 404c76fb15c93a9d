#pragma once

#include <QString>

#include <exception>
#include <string>

// The framework's error types. Bounds-checked access throws OutOfBoundsException; using an
// object that is not there throws NilObjectException. Both derive from RuntimeException,
// which derives from std::exception, so a catch of std::exception sees them all.
class RuntimeException : public std::exception {
public:
    explicit RuntimeException(const QString& message = {})
        : m_message(message)
        , m_what(message.toStdString())
    {
    }

    const char* what() const noexcept override { return m_what.c_str(); }
    QString Message() const { return m_message; }

private:
    QString m_message;
    std::string m_what;
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const QString& message = QStringLiteral("index out of bounds"))
        : RuntimeException(message)
    {
    }
};

class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const QString& message = QStringLiteral("nil object"))
        : RuntimeException(message)
    {
    }
};
