#pragma once

// The result of one asynchronous call (a mail send, a picture transfer) once
// its completion handler ran: `done()` is the handler to pass, `arrived()`
// what a test waits for.

#include <functional>
#include <memory>
#include <optional>

template <typename Result>
class AsyncOutcome
{
public:
    std::function<void(const Result &)> done() const
    {
        return [r = m_result](const Result &value) { *r = value; };
    }
    bool arrived() const { return m_result->has_value(); }
    const Result &value() const { return **m_result; }

private:
    std::shared_ptr<std::optional<Result>> m_result = std::make_shared<std::optional<Result>>();
};
