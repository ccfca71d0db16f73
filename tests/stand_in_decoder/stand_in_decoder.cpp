// A decoder program that fails in the way that the first word of the picture names, as a real one may: by a
// signal, by running on, by nonsense, by a fault that a sanitizer reports, or by a call of the system that
// its filter, which it takes as the real one does, forbids.

#include "art_engine/images/decoder_program.h"
#include "picture_decoder/system_call_filter.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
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
    AllowOnlyDecoding();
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
        } else if (Bytes == "read a file") {
            if (open("/etc/passwd", O_RDONLY) >= 0)
                Refuse("The filter let the program read a file.");
        } else if (Bytes == "write a file") {
            if (open("/dev/null", O_WRONLY) >= 0)
                Refuse("The filter let the program write a file.");
        } else if (Bytes == "socket") {
            if (socket(AF_INET, SOCK_STREAM, 0) >= 0)
                Refuse("The filter let the program make a socket.");
        } else if (Bytes == "program") {
            char* const Arguments[] = {const_cast<char*>("true"), nullptr};
            execv("/bin/true", Arguments);
            Refuse("The filter let the program start another.");
        } else {
            Refuse("The stand-in decodes nothing.");
        }
    }
}
