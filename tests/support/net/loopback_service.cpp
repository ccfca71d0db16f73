/*
 * Runs an HTTP server on a thread of its own, records what clients send, and gives prepared
 * answers that a test can hold up or break. The handlers take Lock while they record the request
 * and choose the answer. The body goes out later, from content providers that run after the
 * handler has returned and without the lock, so they work on copies of the body and on atomic
 * flags. The outer class only passes settings in and copies results out.
 */
#include "support/net/loopback_service.h"

#include "support/base/waiting.h"

#include <httplib.h>
#include <mutex>

class loopback_service::server {
public:
    // The order matters: the handlers are in place and the port is known before the listener
    // thread starts. The wait at the end lets the loop come up, because a stop() before that may
    // find nothing to stop and leave the destructor waiting in join().
    server() {
        // Neither a proxy of this machine nor a client that hangs up may get in the way.
        setenv("no_proxy", "127.0.0.1", 1);
        // Writing to a connection that the client has closed would otherwise end the whole test
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        Http.Get("/plugin/get_zuvo",
                 [this](const auto& Request, auto& Response) { Download(Request, Response); });
        Http.Post("/plugin/set_zuvo",
                  [this](const auto& Request, auto& Response) { Upload(Request, Response); });
        Port = Http.bind_to_any_port("127.0.0.1");
        Listener = std::thread([this] { Http.listen_after_bind(); });
        std::ignore = WaitUntil([this] { return Http.is_running(); });
    }

    // The flags are set before the server is stopped. A provider that waits for the hold to end,
    // or that streams without end, would otherwise keep its worker thread busy, and the join waits
    // until the listener is done with its workers.
    ~server() {
        IsHolding = false;
        IsStopping = true;
        Http.stop();
        Listener.join();
    }

    // Set before the listener thread starts and not changed afterwards, so it is read without the
    // lock.
    int Port = 0;
    std::atomic<bool> IsHolding = false;
    std::atomic<bool> IsStopping = false;
    std::atomic<answer_fault> Fault = answer_fault::None;
    std::atomic<int> Status = 200;
    // Raised in Flood alone, so held, trickled and ordinary answers do not count.
    std::atomic<int> AnswersInProgress = 0;
    /// Guards the four members after it.
    std::mutex Lock;
    std::map<std::string, std::string> Documents;
    std::map<std::string, std::string> Headers;
    std::string UploadReply;
    std::vector<received_request> Requests;

private:
    // An unknown id passes through Answer as well, so the extra headers and the faults also apply
    // to a 404.
    void Download(const httplib::Request& Request, httplib::Response& Response) {
        const std::lock_guard Guard(Lock);
        Record(Request);
        const auto Found = Documents.find(Request.get_param_value("zuvoid"));
        // The load() is needed: int and std::atomic<int> convert into each other, which would make
        // the conditional ambiguous.
        Response.status = Found == Documents.end() ? 404 : Status.load();
        Answer(Response, Found == Documents.end() ? "no such zuvo" : Found->second);
    }

    void Upload(const httplib::Request& Request, httplib::Response& Response) {
        const std::lock_guard Guard(Lock);
        Record(Request);
        Response.status = Status;
        Answer(Response, UploadReply);
    }

    // The caller must hold Lock, which also keeps Requests.back() the entry just added. If a form
    // sends a name twice, the last field wins.
    void Record(const httplib::Request& Request) {
        Requests.push_back({Request.method, Request.target, Request.get_header_value("Cookie"), {}});
        for (const auto& [Name, Field] : Request.files)
            Requests.back().Fields[Name] = {Field.content, Field.content_type, Field.filename};
    }

    // The order of the checks decides which fault can apply. The floods ignore Body and so come
    // before the test for an empty one. The caller must hold Lock, for Headers.
    void Answer(httplib::Response& Response, const std::string& Body) {
        for (const auto& [Name, Value] : Headers)
            Response.set_header(Name, Value);
        if (Fault == answer_fault::Flood || Fault == answer_fault::HugeLength)
            return Flood(Response);
        if (Fault == answer_fault::EndlessBody)
            return Response.set_chunked_content_provider(
                "application/octet-stream", [this, Body](std::size_t, httplib::DataSink& Sink) {
                    // A trickle, so that a client which keeps everything is not flooded while a test runs.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return !IsStopping && Sink.write(Body.data(), Body.size());
                });
        // An empty body has no halves, so neither a reset nor a hold affects it.
        if (Body.empty())
            return;
        // The full length has been announced by the time the provider returns false, which makes
        // httplib give up the connection. Of a body of 5 bytes, the client gets 2.
        if (Fault == answer_fault::ResetInMidBody)
            return Response.set_content_provider(Body.size(), "application/octet-stream",
                                                 [Body](std::size_t, std::size_t, httplib::DataSink& Sink) {
                                                     Sink.write(Body.data(), Body.size() / 2);
                                                     return false;
                                                 });
        // Sends the whole body in one call, in two writes: 5 bytes go out as 2 and then 3, with
        // the hold between them. If a write fails or WaitUntil gives up, the false result cuts the
        // answer short.
        Response.set_content_provider(Body.size(), "application/octet-stream",
                                      [this, Body](std::size_t, std::size_t, httplib::DataSink& Sink) {
                                          const std::size_t Half = Body.size() / 2;
                                          return Sink.write(Body.data(), Half) &&
                                                 WaitUntil([this] { return !IsHolding; }) &&
                                                 Sink.write(Body.data() + Half, Body.size() - Half);
                                      });
    }

    void Flood(httplib::Response& Response) {
        // More than 32 bits can count, so a client has to keep the length in a wider type.
        constexpr std::size_t HugeLength = 10'000'000'000;
        auto Piece = std::make_shared<const std::string>(1 << 16, 'x');
        // The count of answers in progress goes down when httplib drops the provider.
        auto Counter =
            std::shared_ptr<std::atomic<int>>(&AnswersInProgress, [](std::atomic<int>* Count) { --*Count; });
        ++AnswersInProgress;
        // Copies of the provider share one Piece and one Counter. The count therefore falls once,
        // when the last copy is gone, however often httplib copies the function.
        const auto Provider = [this, Piece, Counter](std::size_t, httplib::DataSink& Sink) {
            return !IsStopping && Sink.write(Piece->data(), Piece->size());
        };
        if (Fault == answer_fault::Flood)
            return Response.set_chunked_content_provider("application/octet-stream", Provider);
        // httplib calls the provider again until the announced length is reached, which takes
        // about 150,000 pieces of 64 KB.
        Response.set_content_provider(HugeLength, "application/octet-stream",
                                      [Provider](std::size_t Offset, std::size_t, httplib::DataSink& Sink) {
                                          return Provider(Offset, Sink);
                                      });
    }

    httplib::Server Http;
    std::thread Listener;
};

loopback_service::loopback_service() : Server(std::make_unique<server>()) {}

// Defined here because the unique_ptr can delete a server only where that class is complete.
loopback_service::~loopback_service() = default;

std::string loopback_service::GetURL() const {
    return "http://127.0.0.1:" + std::to_string(Server->Port) + "/";
}

// Sets no_proxy itself, since a test may call it without ever creating a service.
std::string loopback_service::GetDeadURL() {
    setenv("no_proxy", "127.0.0.1", 1);
    return "http://127.0.0.1:1/";
}

// Replaces an earlier document of that id. Answers already under way keep their own copy of the
// old bytes.
void loopback_service::Serve(const std::string& ZuvoID, std::string Bytes) {
    const std::lock_guard Guard(Server->Lock);
    Server->Documents[ZuvoID] = std::move(Bytes);
}

void loopback_service::SetUploadReply(std::string Reply) {
    const std::lock_guard Guard(Server->Lock);
    Server->UploadReply = std::move(Reply);
}

void loopback_service::HoldAnswers(bool Hold) {
    Server->IsHolding = Hold;
}

void loopback_service::SetAnswerFault(answer_fault Fault) {
    Server->Fault = Fault;
}

void loopback_service::SetAnswerStatus(int Status) {
    Server->Status = Status;
}

void loopback_service::SetAnswerHeader(const std::string& Name, const std::string& Value) {
    const std::lock_guard Guard(Server->Lock);
    if (Value.empty())
        Server->Headers.erase(Name);
    else
        Server->Headers[Name] = Value;
}

int loopback_service::GetAnswersInProgress() const {
    return Server->AnswersInProgress;
}

// Returns a copy, as the server's threads may add requests once the lock is released.
std::vector<received_request> loopback_service::GetRequests() const {
    const std::lock_guard Guard(Server->Lock);
    return Server->Requests;
}
