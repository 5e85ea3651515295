// The start screen's installation check, the one-copy rule and the title.
#include "ShellKit.h"

#include "ui/Effects.h"
#include "ui/PictureBox.h"
#include "ui/ctlCard.h"
#include "platform/RuntimeFolder.h"
#include "platform/SoundDevice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QProcess>
#include <QUrl>

using platform::Icon;

// Loads the start screen through kit::LoadSplash() against an installation set up for each test
// and checks what it did: messages answered, ends of the program, timers, fade state. A test that
// needs a damaged installation damages it first, and the recorders for ends and answers must exist
// before the load, because the checks run inside it. cleanup() resets the kit after every test
// function and data row. The executable also serves as its own child process: main() looks for two
// environment variables and then runs only a lock attempt or a quiet start, whose exit code the
// parent test reads.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to remain a slot with one QUrl parameter, because QDesktopServices calls it by the name
    // "open".
    void open(const QUrl& u) { urls << u; }
};

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs no test function when this one fails, so an incomplete build is reported once
    // instead of as a row of misleading failures.
    void initTestCase()
    {
        kit::Installation probe;
        QVERIFY2(probe.complete, "the built program folder is incomplete");
    }
    void cleanup() { kit::Reset(); }

    void requiredFileMissing_data()
    {
        QTest::addColumn<int>("index");
        kit::Installation probe;
        const auto files = appfiles::RequiredFiles();
        QCOMPARE(files.size(), std::size_t(20));
        for (std::size_t i = 0; i < files.size(); ++i)
            QTest::newRow(qPrintable(files[i].listed)) << int(i);
    }
    void requiredFileMissing()
    {
        QFETCH(int, index);
        kit::Installation inst;
        const auto file = appfiles::RequiredFiles()[std::size_t(index)];
        QVERIFY(QFile::remove(file.path));
        kit::EndRecorder end;
        kit::Answers answers;

        kit::LoadSplash();

        QCOMPARE(end.ends, 1);
        KIT_COMPARE_ONLY_BOX(QStringLiteral("Could not find file '") + file.listed + QStringLiteral("'"),
                             QStringLiteral("Ostravel: Error"), Icon::Critical, platform::Buttons::OK);
        // Nothing after the check ran.
        QVERIFY(!frmResViewer::IsLoaded());
        QVERIFY(!QFileInfo::exists(inst.portraits()));
    }

    // Listed names keep their backslashes, as the message shows them; the tests use the separate
    // path member to reach the file on disk.
    void listedNamesAreTheCheckedOrder()
    {
        kit::Installation inst;
        QStringList listed;
        for (const auto& f : appfiles::RequiredFiles())
            listed << f.listed;
        QCOMPARE(listed.mid(0, 5), (QStringList{"vntdata.dat", "bnkgothicL.ttf", "bnkgothicM.ttf",
                                                "sounds\\accept.wav", "sounds\\bust.wav"}));
        QCOMPARE(listed.last(), QStringLiteral("sounds\\winset.wav"));
    }

    // A plain existence test would accept a folder called tie.wav. The file has to go first, as
    // mkpath() cannot make a folder where a file stands.
    void folderInPlaceOfFileDoesNotCount()
    {
        kit::Installation inst;
        const QString tie = appfiles::SoundPath(QStringLiteral("tie"));
        QVERIFY(QFile::remove(tie));
        QVERIFY(QDir().mkpath(tie));
        kit::EndRecorder end;
        kit::Answers answers;
        kit::LoadSplash();
        QCOMPARE(end.ends, 1);
        QCOMPARE(kit::Answers::log().at(0).text, QStringLiteral("Could not find file 'sounds\\tie.wav'"));
    }

    void dataFileSize_data()
    {
        QTest::addColumn<int>("delta");
        QTest::newRow("one byte short") << -1;
        QTest::newRow("one byte long") << 1;
    }
    void dataFileSize()
    {
        QFETCH(int, delta);
        kit::Installation inst;
        QFile data(appfiles::DataFilePath());
        QVERIFY(data.resize(frmSplash::ExpectedDataFileSize + delta));
        kit::EndRecorder end;
        kit::Answers answers;

        kit::LoadSplash();

        QCOMPARE(end.ends, 1);
        KIT_COMPARE_ONLY_BOX(QStringLiteral("Data file size doesn't not match expected size. Check that you are running "
                                            "the latest base version and update."),
                             QStringLiteral("Ostravel"), Icon::None, platform::Buttons::OK);
        // The portraits folder was made before the size check.
        QVERIFY(QFileInfo(inst.portraits()).isDir());
        QVERIFY(!frmResViewer::IsLoaded());
    }

    void completeInstallationStarts()
    {
        kit::Installation inst;
        // The folder and a file in it exist before the start, so that the check for mine.txt below
        // proves that starting does not empty or replace the folder.
        QDir().mkpath(inst.portraits());
        QFile keep(inst.portraits() + QStringLiteral("mine.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        kit::EndRecorder end;
        kit::Answers answers;

        frmSplash* s = kit::LoadSplash();

        QVERIFY(s);
        QCOMPARE(end.ends, 0);
        QVERIFY(kit::Answers::log().empty());
        QVERIFY(s->isVisible());
        QVERIFY(frmResViewer::IsLoaded());
        QVERIFY(s->CardsLoaded());
        QCOMPARE(s->lblVersion->text(), QStringLiteral("v1.2.4"));
        QVERIFY(!s->imgTitle->Picture().isNull());
        QVERIFY(!s->imgFadeText[1]->Picture().isNull());
        QVERIFY(QFileInfo::exists(inst.portraits() + QStringLiteral("mine.txt")));
        QCOMPARE(PortraitsPath, inst.portraits());
        // The first fade is under way and the player list is empty.
        QVERIFY(frmGlobals::instance()->tmrFade->isActive());
        // No player file was written into this installation, so there is nobody to choose or to
        // continue with.
        QVERIFY(!s->lstPlayers->isEnabled());
        QVERIFY(!s->cmdContinue->isEnabled());
    }

    void cardPicturesWaitForTheFirstCard()
    {
        // No card is on the start screen: the card faces are decoded when
        // the first one is asked for.
        kit::Installation inst;
        kit::EndRecorder end;
        kit::Answers answers;
        ResetCardPictures();
        frmSplash* s = kit::LoadSplash();
        QVERIFY(s);
        QVERIFY(!CardPicturesLoaded);
        QVERIFY(!GetCardPicture(201).isNull());
        QVERIFY(CardPicturesLoaded);
    }

    void titleAnimation()
    {
        kit::Installation inst;
        for (const char* f : {"ann.vnt", "kim.vnt", "the captain.vnt"}) {
            QFile file(inst.players + u'/' + QLatin1String(f));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        kit::EndRecorder end;
        kit::Answers answers;
        frmSplash* s = kit::LoadSplash();
        QVERIFY(s);
        auto* fade = frmGlobals::instance()->tmrFade;
        // The first fade ends; the next tick of the initial timer starts the pulsing.
        QVERIFY(QTest::qWaitFor([&] { return !fade->isActive(); }, 30000));
        // The handlers are called directly here and below, so the order of steps does not depend
        // on when the timers would fire.
        s->tmrInitial_Timer();
        QVERIFY(!s->tmrInitial->isActive());
        QVERIFY(s->tmrPulse->isActive());
        // FadeIndex() names the pair that the next pulse fades in, and the pulse then flips it. If
        // it is 0 here, tmrPulse_Timer() fades in imgFadeText[0], FadeIndex() becomes 1, and the
        // target holds picture 1 as its background.
        const int fadingInFirst = s->FadeIndex();
        s->tmrPulse_Timer();
        QVERIFY(fade->isActive());
        QCOMPARE(FadeSource.data(), s->imgFadeText[std::size_t(fadingInFirst)]);
        QCOMPARE(FadeTarget2.data(), s->imgFadeLine_Target);
        // The pair shown so far is now the background of the fade.
        QCOMPARE(s->FadeIndex(), 1 - fadingInFirst);
        // Equal cache keys mean that both boxes share the same picture data, a stricter test than
        // equal pixels.
        QCOMPARE(s->imgFadeText_Target->Picture().cacheKey(),
                 s->imgFadeText[std::size_t(s->FadeIndex())]->Picture().cacheKey());

        // A click while the fade is at a low alpha shows the pair fading in.
        fade->Tag = 100;
        // Read before the click, which changes FadeIndex(). With FadeIndex() at 1, pair 0 is
        // fading in; at step 100, below 180, the click finishes that fade at once and FadeIndex()
        // becomes 0.
        const int fadingIn = 1 - s->FadeIndex();
        s->imgFadeText_Target_Click();
        QCOMPARE(s->FadeIndex(), fadingIn);
        QVERIFY(!fade->isActive());
        QCOMPARE(s->imgFadeText_Target->Tag, QStringLiteral("1"));
        QCOMPARE(s->imgFadeText_Target->BlendAlpha(), 255);
        // Pulsing is over for this form.
        s->tmrPulse_Timer();
        QVERIFY(!fade->isActive());
        // At 180 or more the click keeps the pair.
        fade->Tag = 200;
        // The step is now 200, so this second click leaves FadeIndex() as the first one set it.
        s->imgFadeText_Target_Click();
        QCOMPARE(s->FadeIndex(), fadingIn);

        kit::SaveShot(s, QStringLiteral("splash.png"));
    }

    // Nobody sees a minimised or hidden title: its fade and timers rest and
    // go on from the same step when it shows again.
    void titleRestsWhileItCannotBeSeen_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised") << true;
        QTest::newRow("hidden") << false;
    }
    void titleRestsWhileItCannotBeSeen()
    {
        QFETCH(bool, minimise);
        kit::Installation inst;
        kit::EndRecorder end;
        kit::Answers answers;
        frmSplash* s = kit::LoadSplash();
        QVERIFY(s);
        auto* fade = frmGlobals::instance()->tmrFade;
        QVERIFY(kit::StartTitlePulse(s));
        // Half way through a pulse fade: the shot shows the two lights mixed.
        while (fade->Tag < 128)
            frmGlobals::instance()->tmrFade_Timer();
        kit::SaveShot(s, QStringLiteral("splash-midfade.png"));
        // The step at which the fade must stand still and from which it must go on.
        const int step = fade->Tag;

        if (minimise)
            s->setWindowState(s->windowState() | Qt::WindowMinimized);
        else
            s->hide();
        // Checked with no wait in between: the fade has to stop while the window changes state,
        // not at some later tick.
        QVERIFY(!fade->isActive());
        QVERIFY(!s->tmrPulse->isActive());
        QVERIFY(!s->tmrInitial->isActive());
        // Lets the event loop run, so a timer that was still active would move the step on and
        // fail the comparison below.
        QTest::qWait(120);
        QCOMPARE(fade->Tag, step);

        if (minimise)
            s->setWindowState(s->windowState() & ~Qt::WindowMinimized);
        else
            s->show();
        QVERIFY(fade->isActive());
        QCOMPARE(fade->Tag, step);
        QCOMPARE(FadeTarget.data(), s->imgFadeText_Target);
        // The pulse timer rests while its fade runs and wakes when it ends.
        QVERIFY(!s->tmrPulse->isActive());
        // Drives the fade to its end by hand; the last tick both stops it and wakes the pulse
        // timer.
        while (fade->isActive())
            frmGlobals::instance()->tmrFade_Timer();
        QVERIFY(s->tmrPulse->isActive());
        // Taken before the pulse, which flips the index; the pair it names is the next one to fade
        // in.
        const int next = s->FadeIndex();
        s->tmrPulse_Timer();
        QVERIFY(fade->isActive());
        QCOMPARE(FadeSource.data(), s->imgFadeText[std::size_t(next)]);
    }

    void hiddenWebLinkOpensOnlyItsPage()
    {
        kit::Installation inst;
        kit::EndRecorder end;
        kit::Answers answers;
        frmSplash* s = kit::LoadSplash();
        QVERIFY(s);
        // isVisibleTo() asks about the label's own hidden state, whatever the state of the window.
        QVERIFY(!s->lblURL->isVisibleTo(s));
        QCOMPARE(s->lblURL->text(), QStringLiteral("Web:  ") + frmSplash::WebAddress());
        UrlCatcher catcher;
        // Takes over https links for this process, so the click is recorded and no browser opens.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        s->lblURL_Click();
        // Done before the comparison, because a failing QCOMPARE returns from the function and
        // would leave the handler registered.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls, (QList<QUrl>{QUrl(frmSplash::WebAddress())}));
    }

    void secondCopyEndsAtOnce()
    {
        QVERIFY(shell::TakeInstanceLock());
        // Taken once per process: asking again (a new start screen) still holds.
        QVERIFY(shell::TakeInstanceLock());
        QVERIFY(QFileInfo::exists(shell::InstanceLockPath()));

        // Another process cannot take it while we run.
        QProcess child;
        // The child starts from this process's environment and so looks for the lock in the same
        // folder; freeLockIsTakenByAChild() changes that folder to get the opposite result.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OSTRAVEL_LOCK_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // main() returns 3 in the child when the lock is held elsewhere, and 0 when the child gets
        // it.
        QCOMPARE(child.exitCode(), 3);

        // The program itself ends silently, at once, when started as a second copy.
        const QString exe = kit::BuiltAppDir() + QStringLiteral("/ostravel");
        if (QFileInfo::exists(exe)) {
            QProcess second;
            env.remove(QStringLiteral("OSTRAVEL_LOCK_CHILD"));
            // The offscreen platform lets the program start without a display.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            second.setProcessEnvironment(env);
            second.setWorkingDirectory(QDir::tempPath());
            second.start(exe, {});
            // A copy that went on to its start screen would keep running and fail here by timeout.
            QVERIFY(second.waitForFinished(30000));
            QCOMPARE(second.exitStatus(), QProcess::NormalExit);
            QCOMPARE(second.exitCode(), 0);
        }

        // And a start screen of this process still passes the rule.
        kit::Installation inst;
        kit::EndRecorder end;
        kit::Answers answers;
        // LoadSplash() runs the one-copy rule again in the process that already holds the lock,
        // which must not count as a second copy.
        QVERIFY(kit::LoadSplash());
        QCOMPARE(end.ends, 0);
    }

    void startIsQuietWithoutRuntimeFolder()
    {
        // No session folder, no sound server: nothing on stderr but, without
        // an output, the one line that says so.
        QTemporaryDir tmp;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OSTRAVEL_QUIET_CHILD"), QStringLiteral("1"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        // Points sound clients at a socket path that does not exist, so no running sound server
        // can be reached through it.
        env.insert(QStringLiteral("PULSE_SERVER"), tmp.filePath(QStringLiteral("no-such-server")));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // Zero covers two things in the child: it got the lock (otherwise 3) and the lock's folder
        // is private (otherwise 4).
        QCOMPARE(child.exitCode(), 0);
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        // Silence is accepted only where an output exists. In any other case stderr must be
        // exactly the one line, so a repeat from the child's second OpenSoundDevice() call would
        // fail too.
        if (platform::HasAudioOutput() && err.isEmpty())
            return;
        QCOMPARE(err, QStringLiteral("no sound device: playing silently\n"));
        QCOMPARE(QString::fromLocal8Bit(child.readAllStandardOutput()), QString());
    }

    // Counterpart to secondCopyEndsAtOnce(): it shows that the child's exit code 3 there comes
    // from the held lock and not from a child that can never take one.
    void freeLockIsTakenByAChild()
    {
        // The same child, with the lock in a folder nobody holds, gets it.
        QTemporaryDir other;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OSTRAVEL_LOCK_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), other.path());
        // Owner-only access, mode 0700, is what a runtime folder must have.
        QFile::setPermissions(other.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
    }
};

// Written out instead of using QTEST_MAIN, because the child roles must be decided before any
// application object exists.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("OSTRAVEL_QUIET_CHILD")) {
        // What the program does before its first screen: runtime folder,
        // application, lock, sound device.
        platform::PrepareRuntimeFolder();
        // Comes after the runtime folder is prepared, so that whatever Qt looks up there at start
        // finds it in place.
        QApplication app(argc, argv);
        if (!shell::TakeInstanceLock())
            return 3;
        platform::OpenSoundDevice();
        platform::OpenSoundDevice(); // a second start screen says nothing more
        return platform::IsPrivateFolder(QFileInfo(shell::InstanceLockPath()).absolutePath()) ? 0 : 4;
    }
    if (qEnvironmentVariableIsSet("OSTRAVEL_LOCK_CHILD")) {
        // Taking the lock needs no window, so a core application is enough and the child needs no
        // display.
        QCoreApplication app(argc, argv);
        return shell::TakeInstanceLock() ? 0 : 3;
    }
    // Stays below both child branches: a child has to work with the folder its parent passed in
    // the environment.
    kit::PrivateRuntimeFolder();
    QApplication app(argc, argv);
    TestStartup t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_startup.moc"
