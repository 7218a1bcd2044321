# The two commands of the README: `make run` and `make test`. Everything else is a helper for them.
BUILD      ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
WINDOWS_BUILD ?= build-windows
WINDOWS_PACKAGE_BUILD ?= build-windows-package
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
# Our own builds treat warnings as errors; a plain `cmake` build (a packager's) does not.
WERROR     := -DMPMU_WERROR=ON

.PHONY: deps configure build run test test-asan bench samples format screenshot package windows-configure windows \
        test-windows package-windows clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the editor alone and opens it on a copy of the samples in $(BUILD)/workspace (scripts/run-editor),
# so that a Save never changes the tracked files of examples/workspace.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tarsoq
	@bash scripts/run-editor $(abspath $(BUILD))

# The plain build runs every test; the sanitizer build then runs the layers below the window
# (the file layer, the typed ini layer, the mission schema and mpk), where damaged input lands; and
# valgrind's memcheck runs the plain build's test programs for reads of memory nothing wrote. Last, the
# Windows build's test programs run under Wine (test-windows).
# Each stage prints a line, or a line per test program, and the whole output of what failed
# (scripts/run-tests); everything the stages printed is kept in the builds' test-logs/ folders.
RUN_TESTS := python3 scripts/run-tests

test: configure
	@rm -rf $(BUILD)/test-logs $(ASAN_BUILD)/test-logs $(WINDOWS_BUILD)/test-logs  # this run's stages alone
	@$(RUN_TESTS) stage $(BUILD) build cmake --build $(BUILD) -j $(JOBS)
	@$(RUN_TESTS) ctest $(BUILD) $(JOBS) "tests of the plain build"
	@$(MAKE) --no-print-directory test-asan
	@$(RUN_TESTS) stage $(BUILD) memcheck bash scripts/memcheck $(BUILD)
	@$(MAKE) --no-print-directory test-windows
	@$(RUN_TESTS) total $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DMPMU_SANITIZE=ON $(WERROR) \
	    -DMPMU_WITH_QT=OFF -DMPMU_WITH_BENCHMARKS=OFF >/dev/null
	@$(RUN_TESTS) stage $(ASAN_BUILD) "sanitizer build" cmake --build $(ASAN_BUILD) -j $(JOBS)
	@$(RUN_TESTS) ctest $(ASAN_BUILD) $(JOBS) "tests of the sanitizer build"

bench: build
	@bash scripts/run-benchmarks $(BUILD)

# Rebuilds the sample missions of examples/workspace through the editor's own Save.
samples: build
	@bash scripts/make-sample-missions $(BUILD)

screenshot: build
	@bash scripts/install-deps screenshot
	@bash scripts/screenshot $(BUILD)

# The two Debian packages (mpk_<version>_<arch>.deb, the command-line tool without Qt, and
# tarsoq_<version>_<arch>.deb, the editor, in $(PACKAGE_BUILD)/), built as a packager builds: Release,
# installed under /usr, the tests and benchmarks left out. scripts/check-package builds them and tries them out.
# The compiler and linker flags are Debian's own for packages (dpkg-buildflags), with every hardening feature.
package:
	@bash scripts/install-deps package
	@export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	cmake -S . -B $(PACKAGE_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	    -DMPMU_BUILD_TESTS=OFF -DMPMU_WITH_BENCHMARKS=OFF \
	    -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	    -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	@cd $(PACKAGE_BUILD) && cpack -G DEB

# The Windows programs (mpk.exe, ...) and test programs cross-compiled with mingw-w64 into $(WINDOWS_BUILD)/;
# docs/windows.md says how the port is built and tested.
windows-configure:
	@bash scripts/install-deps windows
	@cmake -S . -B $(WINDOWS_BUILD) $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null

windows: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows build's test programs, run by CTest under Wine in the build's own prefix with one persistent
# wineserver (scripts/wine-session), which is stopped again however the tests end. Under a heavy load Wine
# now and then ends a test program at its start, before it prints a line (seen twice in some thousand
# runs): a failed test is run once more, and a test that fails twice fails the stage.
test-windows: windows-configure
	@$(RUN_TESTS) stage $(WINDOWS_BUILD) "Windows build" cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@bash scripts/wine-session start $(WINDOWS_BUILD)
	@status=0; $(RUN_TESTS) ctest $(WINDOWS_BUILD) $(JOBS) "tests under Wine" --repeat until-pass:2 \
	    || status=$$?; \
	bash scripts/wine-session stop $(WINDOWS_BUILD); exit $$status

# The Windows installer tarsoq-<version>-win64-setup.exe and the portable tarsoq-<version>-win64.zip in
# $(WINDOWS_PACKAGE_BUILD)/, from a Release build as a packager makes it (no tests, warnings not fatal);
# scripts/check-package-windows installs and uninstalls the installer under Wine.
package-windows:
	@bash scripts/install-deps windows
	@cmake -S . -B $(WINDOWS_PACKAGE_BUILD) $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DMPMU_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(WINDOWS_PACKAGE_BUILD) -j $(JOBS)
	@bash scripts/package-windows $(WINDOWS_PACKAGE_BUILD)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) $(WINDOWS_PACKAGE_BUILD)
