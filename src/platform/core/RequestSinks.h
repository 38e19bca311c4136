#pragma once
// Requests the game makes of a device or service outside it (sound, vibration, analytics) go to
// sinks: a trace in the debug log from the start, a recording for tests and tools when one is
// asked for, and the real device when there is one. Callers only ever make the request.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

template <class Request>
class RequestSink {
public:
    virtual ~RequestSink() = default;
    virtual void Receive(const Request& request) = 0;
};

// Keeps every request in the order made.
template <class Request>
class RecordingSink final : public RequestSink<Request> {
public:
    void Receive(const Request& request) override { requests_.push_back(request); }
    const std::vector<Request>& Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

private:
    std::vector<Request> requests_;
};

// Writes "<prefix>: <request>" at debug level; the request's ToString is found beside its type.
template <class Request>
class TraceSink final : public RequestSink<Request> {
public:
    explicit TraceSink(std::string prefix) : prefix_(std::move(prefix) + ": ") {}
    void Receive(const Request& request) override {
        // Sounds are asked for many times a second: build the line only when someone reads it.
        if (Log::Wants(LogLevel::Debug)) Log::Debug(prefix_ + ToString(request));
    }

private:
    std::string prefix_;
};

// The sinks of one kind of request, starting with its trace.
template <class Request>
class RequestSinks {
public:
    explicit RequestSinks(std::string tracePrefix) { Attach<TraceSink<Request>>(std::move(tracePrefix)); }

    template <class Sink, class... Args>
    Sink& Attach(Args&&... args) {
        auto sink = std::make_unique<Sink>(std::forward<Args>(args)...);
        Sink& attached = *sink;
        sinks_.push_back(std::move(sink));
        return attached;
    }

    // The recording, attached on first use: it holds the requests made from then on.
    RecordingSink<Request>& Recording() {
        if (recording_ == nullptr) recording_ = &Attach<RecordingSink<Request>>();
        return *recording_;
    }

    void Send(const Request& request) const {
        for (const auto& sink : sinks_) sink->Receive(request);
    }

private:
    std::vector<std::unique_ptr<RequestSink<Request>>> sinks_;
    RecordingSink<Request>* recording_ = nullptr;
};

}  // namespace platform
