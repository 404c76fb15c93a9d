/*
 * Answers the version query from one shared replaceable source, or with the fixed value when that
 * is empty; nested scopes must end innermost first.
 */
#include "system/SystemVersion.h"

#include <utility>

SystemVersion::Source& SystemVersion::CurrentSource()
{
    static Source source;
    return source;
}

bool SystemVersion::Query(quint32& value)
{
    if (const Source& source = CurrentSource())
        return source(value);
    value = ReportedValue;
    return true;
}

SystemVersion::Scope::Scope(Source source)
    : m_previous(std::exchange(CurrentSource(), std::move(source)))
{
}

SystemVersion::Scope::~Scope()
{
    CurrentSource() = std::move(m_previous);
}
