#include "net/HttpDocName.h"
#include "net/HttpTarget.h"
#include "net/HttpUrl.h"
#include <gtest/gtest.h>

namespace {

struct Parts {
    AnsiString proto, user, pass, host, port, path;
};

Parts Parse(const AnsiString& url, const AnsiString& currentPath = "")
{
    Parts p;
    p.path = currentPath;
    ParseURL(url, p.proto, p.user, p.pass, p.host, p.port, p.path);
    return p;
}

} // namespace

TEST(ParseURL, SplitsEveryPartOfAnAbsoluteUrl)
{
    Parts p = Parse("http://user:secret@host.example:8080/dir/file.txt?x=1");
    EXPECT_EQ(p.proto, "http");
    EXPECT_EQ(p.user, "user");
    EXPECT_EQ(p.pass, "secret");
    EXPECT_EQ(p.host, "host.example");
    EXPECT_EQ(p.port, "8080");
    EXPECT_EQ(p.path, "/dir/file.txt?x=1");

    p = Parse("http://host/cgi?x=1");
    EXPECT_EQ(p.host, "host");
    EXPECT_EQ(p.port, "");
    EXPECT_EQ(p.path, "/cgi?x=1");

    p = Parse("http://host?q");
    EXPECT_EQ(p.host, "host");
    EXPECT_EQ(p.path, "?q");

    p = Parse("ftp://u@files");
    EXPECT_EQ(p.proto, "ftp");
    EXPECT_EQ(p.user, "u");
    EXPECT_EQ(p.pass, "");
    EXPECT_EQ(p.host, "files");
}

TEST(ParseURL, UrlsWithoutProtocol)
{
    Parts p = Parse("proxy.example:3128");
    EXPECT_EQ(p.proto, "");
    EXPECT_EQ(p.host, "proxy.example");
    EXPECT_EQ(p.port, "3128");

    p = Parse("/only/a/path", "/old");
    EXPECT_EQ(p.proto, "http");
    EXPECT_EQ(p.host, "");
    EXPECT_EQ(p.path, "/only/a/path");

    p = Parse("//host:81/x");
    EXPECT_EQ(p.proto, "http");
    EXPECT_EQ(p.host, "host");
    EXPECT_EQ(p.port, "81");
    EXPECT_EQ(p.path, "/x");

    p = Parse("HTTP:/rel");
    EXPECT_EQ(p.proto, "http");
    EXPECT_EQ(p.path, "/rel");
    EXPECT_EQ(p.host, "");

    p = Parse("mailto:someone@example.com");
    EXPECT_EQ(p.proto, "mailto");
    EXPECT_EQ(p.user, "someone");
    EXPECT_EQ(p.host, "example.com");

    p = Parse("", "/kept?");
    EXPECT_EQ(p.path, "");
    EXPECT_EQ(p.host, "");
}

TEST(ParseURL, DotPathsResolveAgainstTheCurrentPath)
{
    EXPECT_EQ(Parse("./b.txt", "/dir/sub/a.txt").path, "/dir/sub/b.txt");
    EXPECT_EQ(Parse("./b.txt", "nofolder").path, "/b.txt");
    EXPECT_EQ(Parse("../b.txt", "/dir/sub/a.txt").path, "/dir/b.txt");
    EXPECT_EQ(Parse("../../b.txt", "/dir/sub/a.txt").path, "/b.txt");
    EXPECT_EQ(Parse("../../../b.txt", "/dir/sub/a.txt").path, "/b.txt");
    Parts p = Parse("./x", "/a/");
    EXPECT_EQ(p.proto, "");
    EXPECT_EQ(p.host, "");
}

TEST(Posn, CountsOccurrencesFromEitherEnd)
{
    EXPECT_EQ(Posn("/", "/a/b/c", 1), 1);
    EXPECT_EQ(Posn("/", "/a/b/c", 3), 5);
    EXPECT_EQ(Posn("/", "/a/b/c", 4), 7);   // fewer: length + 1
    EXPECT_EQ(Posn("/", "/a/b/c", -1), 5);
    EXPECT_EQ(Posn("/", "/a/b/c", -3), 1);
    EXPECT_EQ(Posn("/", "/a/b/c", -4), 0);  // fewer: 0
    EXPECT_EQ(Posn("/", "/a/b/c", 0), 0);
    EXPECT_EQ(Posn("aa", "aaaa", 2), 2);    // overlapping
    EXPECT_EQ(Posn("aa", "aaaa", -2), 2);
    EXPECT_EQ(Posn("x", "", -1), 0);
    EXPECT_EQ(Posn("x", "", 1), 1);
    EXPECT_EQ(Posn("/", "/a", -2147483647 - 1), 0);
}

TEST(DocumentName, LastPartOfThePathWithoutQuery)
{
    EXPECT_EQ(DocumentName("/dir/file.txt"), "file.txt");
    EXPECT_EQ(DocumentName("/cgi?x=1"), "cgi");
    EXPECT_EQ(DocumentName("/dir/"), "dir");
    EXPECT_EQ(DocumentName("/"), "document.htm");
    EXPECT_EQ(DocumentName(""), "document.htm");
    EXPECT_EQ(DocumentName("?only=query"), "document.htm");
    EXPECT_EQ(DocumentName("/" + AnsiString(300, 'n')).size(), 255u);

    AnsiString name = "setup.exe";
    ReplaceExt(name, "htm");
    EXPECT_EQ(name, "setup.htm");
    name = "README";
    ReplaceExt(name, "htm");
    EXPECT_EQ(name, "README.htm");
    EXPECT_EQ(DocumentExtension("SETUP.EXE"), ".exe");
    EXPECT_EQ(DocumentExtension("noext"), "");
}

TEST(RequestTarget, PortsPathsAndCredentialsOfTheUrl)
{
    HttpTarget port = RequestTarget("http://host:8000/", "", "80");
    EXPECT_EQ(port.ConnectPort, "8000");
    EXPECT_EQ(port.TargetHost, "host");
    EXPECT_EQ(port.RequestPath, "/");
    EXPECT_EQ(RequestTarget("http://host", "", "80").RequestPath, "/");
    EXPECT_EQ(RequestTarget("host/x", "proxy", "8080").RequestPath, "http://host/x");

    HttpTarget credentials = RequestTarget("http://u:p@host/", "", "80");
    EXPECT_EQ(credentials.User, "u");
    EXPECT_EQ(credentials.Pass, "p");
    EXPECT_EQ(credentials.TargetHost, "host");
}

TEST(ResolveLocation, RelativeValuesReadAgainstTheCurrentUrl)
{
    const AnsiString base = "http://host:8080/dir/sub/page.txt?q=1";
    EXPECT_EQ(ResolveLocation(base, "http://other/new.txt"), "http://other/new.txt");
    EXPECT_EQ(ResolveLocation(base, "http://other:81"), "http://other:81/");
    EXPECT_EQ(ResolveLocation(base, "http://u:p@other/x"), "http://other/x");
    EXPECT_EQ(ResolveLocation(base, "/root.txt"), "http://host:8080/root.txt");
    EXPECT_EQ(ResolveLocation(base, "next.txt"), "http://host:8080/dir/sub/next.txt");
    EXPECT_EQ(ResolveLocation(base, "../up.txt"), "http://host:8080/dir/up.txt");
    EXPECT_EQ(ResolveLocation(base, "../../../../top.txt"), "http://host:8080/top.txt");
    EXPECT_EQ(ResolveLocation(base, "./same.txt#frag"), "http://host:8080/dir/sub/same.txt");
    EXPECT_EQ(ResolveLocation(base, "?q=2"), "http://host:8080/dir/sub/page.txt?q=2");
    EXPECT_EQ(ResolveLocation(base, "//cdn.example/a"), "http://cdn.example/a");
    EXPECT_EQ(ResolveLocation(base, "/go?to=http://x/y"), "http://host:8080/go?to=http://x/y");
    EXPECT_EQ(ResolveLocation("http://host", "a.txt"), "http://host/a.txt");
    // Bytes that would break the request line never reach it.
    EXPECT_EQ(ResolveLocation(base, "/a b\rHost: evil"), "http://host:8080/a%20b%0DHost:%20evil");
}
