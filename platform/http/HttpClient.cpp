/*
 * Runs HTTP calls through libcurl and turns each outcome, good or bad, into a Response. Post and
 * Get fill in a Request and pass it to Send, which opens an arrival on the calling thread and
 * queues a worker job. The job calls Perform, then the request's onWorker step, and lands the
 * callback, which is skipped if the client has ended by then. Perform builds its own curl handle
 * and buffers for each call, so concurrent calls share only the one-time library set-up.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <exception>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "platform/engine/Arrival.h"
#include "platform/engine/MainThread.h"

namespace http {

namespace {

// The constructor, PrepareAhead and Perform all come through here, possibly on different threads.
// call_once lets one of them do the set-up and holds the others until it is done, so no handle is
// made on a half-initialised library.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared between Perform and OnBody during one call. libcurl reports a refused write with
// the same code whatever the cause, so the flags record which cause it was.
struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    bool headersOnly = false;
    bool stoppedAtBody = false;
    bool tooLarge = false;
    bool outOfMemory = false;
};

// Returning less than was given aborts the transfer. Nothing may throw through libcurl.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->headersOnly) {
        transfer->stoppedAtBody = true;
        return 0;  // the status is already known
    }
    const std::size_t n = size * count;
    // Also covers a reply that did not announce its length. The stored body never exceeds maxBody,
    // so the subtraction cannot wrap, while adding n to the size could. With a limit of 10 and 8
    // bytes held, a chunk of 2 fits and a chunk of 3 is refused.
    if (n > transfer->maxBody - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    try {
        transfer->body.append(data, n);
    } catch (const std::bad_alloc&) {
        transfer->outOfMemory = true;
        return 0;
    }
    return n;
}

std::string TooLargeText(std::size_t maxBody) {
    return "the reply is larger than " + std::to_string(maxBody) + " bytes";
}

// Owns the handle and the header list for one call. libcurl does not copy the list, so it has to
// live until the transfer is over; the destructor frees both on every return path of Perform. The
// handle is null when libcurl could not create one.
struct EasyHandle {
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    ~EasyHandle() {
        if (headers) curl_slist_free_all(headers);
        if (handle) curl_easy_cleanup(handle);
    }
};

}  // namespace

HttpClient::HttpClient(std::chrono::milliseconds timeout) : timeout_(timeout) { GlobalInit(); }

// Jobs still on a worker outlive the client; ending its life here makes their landings skip the
// callback.
HttpClient::~HttpClient() { Dispose(); }

void HttpClient::PrepareAhead() { engine::Worker::Run(GlobalInit); }

void HttpClient::Dispose() { life_.End(); }

void HttpClient::Post(const std::string& url, Callback callback) {
    Request request;
    request.method = "POST";
    request.url = url;
    Send(std::move(request), std::move(callback));
}

// An empty string still counts as a body here, so the content type is sent with it, unlike the
// overload without a body.
void HttpClient::Post(const std::string& url, std::string body, std::string contentType, Callback callback) {
    Request request;
    request.method = "POST";
    request.url = url;
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    Send(std::move(request), std::move(callback));
}

void HttpClient::Get(const std::string& url, Callback callback) {
    Request request;
    request.url = url;
    Send(std::move(request), std::move(callback));
}

// On a disposed client this returns without calling the callback. The job takes copies of all it
// needs, so a later SetTimeout does not affect a request already sent and the worker reads no
// member of the client.
void HttpClient::Send(Request request, Callback callback) {
    if (IsDisposed()) return;
    lang::Weak<HttpClient> self(this);
    auto timeout = timeout_;
    // The virtual round trip is given in seconds, so 30 ms becomes 0.03.
    const engine::Arrival arrival =
        engine::Arrival::Begin(std::chrono::duration<double>(kVirtualRoundTrip).count());
    engine::Worker::Run(
        [request = std::move(request), callback = std::move(callback), self, timeout, arrival]() mutable {
            Response response;
            try {
                response = Perform(request, timeout);
            } catch (const std::exception& e) {
                // Out of memory, mostly: the request still comes back, as a failure.
                response = Response{};
                response.error = e.what();
            } catch (...) {
                response = Response{};
                response.error = "the call failed";
            }
            // This runs even if the client was disposed in the meantime, because only the landing
            // looks at the life token.
            if (request.onWorker) {
                try {
                    request.onWorker(response);
                } catch (...) {
                    // The step is an extra: the response goes back as it came.
                }
            }
            // A request that was never answered lands when its time-out has run.
            std::optional<double> lands;
            // Has to be read before the response is moved into the landing below. A time-out of
            // 5000 ms gives 5.0; for other outcomes the value stays empty.
            if (response.timedOut) lands = std::chrono::duration<double>(timeout).count();
            arrival.Land(
                [response = std::move(response), callback = std::move(callback), self]() mutable {
                    // Checked at landing and not on the worker, since the client may be disposed
                    // at any point up to then.
                    if (!self.Live() || !callback) return;
                    callback(std::move(response));
                },
                lands);
        });
}

// Blocks until the call ends and needs no client. An HTTP error status such as 404 is a normal
// response with an empty error text; error is filled only when the transfer itself failed or was
// cut short for size or memory.
Response HttpClient::Perform(const Request& request, std::chrono::milliseconds timeout) {
    GlobalInit();
    Response response;
    EasyHandle easy;
    if (!easy.handle) {
        response.error = "the HTTP client could not be created";
        return response;
    }
    CURL* curl = easy.handle;
    // Zeroed so that the end of the method can tell whether libcurl wrote a message.
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer;
    transfer.headersOnly = request.headersOnly;
    transfer.maxBody = request.maxBody;

    // Without this libcurl may use signals to time out name lookups, which does not work in a
    // program with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // A body announced as too long is refused before any of it is read.
    if (!request.headersOnly)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBody));
    // No "Expect: 100-continue" round trip for small bodies.
    easy.headers = curl_slist_append(easy.headers, "Expect:");

    const bool hasBody = request.body.has_value();
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else {
        // This changes only the verb. The post fields set below still supply the body, so a PUT
        // with a body goes out as PUT.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // A body set on a GET or HEAD is not sent. A POST without a body still sets empty post fields,
    // because libcurl would otherwise ask its read callback for the data.
    if (request.method != "GET" && request.method != "HEAD") {
        // libcurl reads the body in place during the call; request outlives it.
        if (hasBody || request.method == "POST") {
            const char* data = hasBody ? request.body->c_str() : "";
            const std::size_t size = hasBody ? request.body->size() : 0;
            // The explicit size lets a body containing zero bytes go out whole; libcurl would
            // otherwise measure it as a C string.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
        }
        // Without a type of its own a body goes untyped, not as a form.
        const std::string type = hasBody ? request.contentType : std::string();
        // A header with nothing after its colon tells libcurl to leave that header out, which
        // stops its default form type. The type "text/plain" gives "Content-Type: text/plain", and
        // no type gives "Content-Type:".
        easy.headers =
            curl_slist_append(easy.headers, ("Content-Type:" + (type.empty() ? "" : " " + type)).c_str());
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, easy.headers);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // A headersOnly call that reached the body ends in a write error by design. With status 200
    // already in, it is returned as a success with an empty body.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && transfer.stoppedAtBody && status != 0)) {
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
        return response;
    }
    // The limit can trip in OnBody or in libcurl's own length check; both end here. The status is
    // kept, so a response may carry 200 and an error together.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.status = static_cast<int>(status);
        response.tooLarge = true;
        response.error = TooLargeText(request.maxBody);
        return response;
    }
    if (transfer.outOfMemory) {
        response.error = "out of memory while reading the reply";
        return response;
    }
    // The status stays 0 here even if headers had arrived. timedOut is what makes Send land the
    // result at the time-out. The buffer's message is preferred because it is more specific than
    // the general text for the code.
    response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    response.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
    return response;
}

// The table is built on the first call and kept. 404 gives "NotFound"; a number not listed comes
// back as its digits, so 299 gives "299" and 0 gives "0".
std::string StatusName(int status) {
    static const std::map<int, const char*> names = {
        {100, "Continue"},
        {101, "SwitchingProtocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},
        {205, "ResetContent"},
        {206, "PartialContent"},
        {300, "MultipleChoices"},
        {301, "MovedPermanently"},
        {302, "Found"},
        {303, "SeeOther"},
        {304, "NotModified"},
        {305, "UseProxy"},
        {307, "TemporaryRedirect"},
        {308, "PermanentRedirect"},
        {400, "BadRequest"},
        {401, "Unauthorized"},
        {402, "PaymentRequired"},
        {403, "Forbidden"},
        {404, "NotFound"},
        {405, "MethodNotAllowed"},
        {406, "NotAcceptable"},
        {407, "ProxyAuthenticationRequired"},
        {408, "RequestTimeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "LengthRequired"},
        {412, "PreconditionFailed"},
        {413, "RequestEntityTooLarge"},
        {414, "RequestUriTooLong"},
        {415, "UnsupportedMediaType"},
        {416, "RequestedRangeNotSatisfiable"},
        {417, "ExpectationFailed"},
        {421, "MisdirectedRequest"},
        {422, "UnprocessableEntity"},
        {423, "Locked"},
        {424, "FailedDependency"},
        {426, "UpgradeRequired"},
        {428, "PreconditionRequired"},
        {429, "TooManyRequests"},
        {431, "RequestHeaderFieldsTooLarge"},
        {451, "UnavailableForLegalReasons"},
        {500, "InternalServerError"},
        {501, "NotImplemented"},
        {502, "BadGateway"},
        {503, "ServiceUnavailable"},
        {504, "GatewayTimeout"},
        {505, "HttpVersionNotSupported"},
        {506, "VariantAlsoNegotiates"},
        {507, "InsufficientStorage"},
        {508, "LoopDetected"},
        {510, "NotExtended"},
        {511, "NetworkAuthenticationRequired"},
    };
    auto it = names.find(status);
    return it != names.end() ? it->second : std::to_string(status);
}

}  // namespace http
