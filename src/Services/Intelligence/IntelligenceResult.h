#pragma once

#include "Services/Intelligence/IntelligenceError.h"

#include <utility>
#include <variant>

// How one language-model request ended: with its value, with an error, or
// cancelled (by the caller, by the caller going away, or by the service going
// away). A cancellation is not a failure of the model: callers that keep
// failures (so as not to ask again) must not keep a cancellation.
template<typename T> class IntelligenceResult
{
public:
    IntelligenceResult(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    { }
    IntelligenceResult(IntelligenceError error)
        : m_state(std::in_place_index<1>, error)
    { }
    static IntelligenceResult cancelled() { return IntelligenceResult(Cancelled {}); }

    bool hasValue() const { return m_state.index() == 0; }
    bool isError() const { return m_state.index() == 1; }
    bool isCancelled() const { return m_state.index() == 2; }

    // Only when hasValue().
    const T &value() const { return std::get<0>(m_state); }
    T &value() { return std::get<0>(m_state); }
    // Only when isError().
    IntelligenceError error() const { return std::get<1>(m_state); }

    friend bool operator==(const IntelligenceResult &, const IntelligenceResult &) = default;

private:
    struct Cancelled
    {
        friend bool operator==(Cancelled, Cancelled) = default;
    };
    explicit IntelligenceResult(Cancelled cancelled)
        : m_state(std::in_place_index<2>, cancelled)
    { }

    std::variant<T, IntelligenceError, Cancelled> m_state;
};
