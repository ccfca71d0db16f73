#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct form_field {
    std::string Content;
    std::string ContentType = {};
    std::string FileName = {};

    bool operator==(const form_field&) const = default;
};

struct received_request {
    std::string Method;
    /// The path and the query, as they were sent.
    std::string Target;
    /// Empty when there was none.
    std::string Cookie;
    std::map<std::string, form_field> Fields;
};

/// How the service breaks its answers, the error answers too.
enum class answer_fault {
    None,
    /// The connection is closed after half of the promised body.
    ResetInMidBody,
    /// The body goes on until the client hangs up.
    EndlessBody,
    /// The same, as fast as it can, in large pieces.
    Flood,
    /// A length of 10 GB is announced, and the body goes on as fast as it can.
    HugeLength,
};

/// The web service, on a free port of the loopback interface. It answers from threads of its own.
class loopback_service {
public:
    loopback_service();
    ~loopback_service();

    /// Ends with "/".
    std::string GetURL() const;
    /// An address at which connections are refused.
    static std::string GetDeadURL();

    /// The download of another id is answered with status 404 and the body "no such zuvo".
    void Serve(const std::string& ZuvoID, std::string Bytes);
    void SetUploadReply(std::string Reply);
    /// While answers are held, each stops after half of its body.
    void HoldAnswers(bool Hold);
    void SetAnswerFault(answer_fault Fault);
    /// The status of the answers that find what was asked for; 200 unless set.
    void SetAnswerStatus(int Status);
    /// A header that every answer carries from now on, beside httplib's own; none for an empty value.
    void SetAnswerHeader(const std::string& Name, const std::string& Value);

    /// How many answers are still being sent.
    int GetAnswersInProgress() const;

    /// Every request so far.
    std::vector<received_request> GetRequests() const;

private:
    class server;
    std::unique_ptr<server> Server;
};
