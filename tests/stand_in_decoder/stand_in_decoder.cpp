// A decoder program that fails in the way that the first word of the picture names, as a real one may: by a
// signal, by running on, by nonsense, or by a fault that a sanitizer reports.

#include "art_engine/images/decoder_program.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace decoder_program;

namespace {

void Send(message_kind Kind, std::uint64_t Size = 0, double Seconds = 0) {
    const message Answer{Kind, 0, Size, 0, Seconds};
    send(SocketDescriptor, &Answer, sizeof Answer, MSG_NOSIGNAL);
}

void Refuse(const std::string& Text) {
    ftruncate(MemoryDescriptor, 0);
    pwrite(MemoryDescriptor, Text.data(), Text.size(), 0);
    Send(message_kind::Refused, Text.size());
}

} // namespace

int main() {
    for (message Request; recv(SocketDescriptor, &Request, sizeof Request, 0) == sizeof Request;) {
        std::string Bytes(Request.Size, '\0');
        pread(MemoryDescriptor, Bytes.data(), Bytes.size(), 0);
        if (Bytes == "signal") {
            std::raise(SIGSEGV);
        } else if (Bytes == "spin") {
            Send(message_kind::Budget, 0, 0.1);
            for (volatile bool Spinning = true; Spinning;) {
            }
        } else if (Bytes == "nonsense") {
            send(SocketDescriptor, "what?", 5, MSG_NOSIGNAL);
        } else if (Bytes == "short") {
            Send(message_kind::Decoded, 1000);
        } else if (Bytes == "exit") {
            _exit(3);
        } else if (Bytes == "fault") {
            // A write past the end of a block, which only a sanitized program notices.
            volatile std::size_t Past = 16;
            char* Block = new char[Past];
            Block[Past] = 1;
            delete[] Block;
            Refuse("No sanitizer saw the fault.");
        } else {
            Refuse("The stand-in decodes nothing.");
        }
    }
}
