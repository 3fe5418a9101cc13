# The front door: `make demo` and `make test` set up everything they need first.
BUILD ?= build
WINDOWS_BUILD ?= build-windows
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60

.PHONY: deps deps-windows build windows demo check test package bench bench-windows fuzz format clean

deps:
	./scripts/install-deps

deps-windows:
	./scripts/install-deps windows

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD)

demo: build
	./scripts/demo $(BUILD)

# The Windows programs, cross-built, and tarnoquell-windows.zip with both of them.
windows: deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(WINDOWS_BUILD) --target windows-zip

# The Linux tests alone: no MinGW-w64, no Wine.
check: build
	ctest --test-dir $(BUILD) --output-on-failure

# The Linux tests, then the Windows programs' tests under Wine. Wine comes first: a Linux test
# runs the program on a prefix that Wine itself wrote.
test: deps-windows check
	./scripts/windows-test $(WINDOWS_BUILD) $(BUILD)

# The Debian package, $(BUILD)/tarnoquell_VERSION_ARCH.deb: apt install ./$(BUILD)/tarnoquell_*.deb
package: build
	cmake --build $(BUILD) --target package

bench: build
	./scripts/bench $(BUILD)

# The Windows programs under Wine beside their floors.
bench-windows: deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(WINDOWS_BUILD)
	./scripts/bench-windows $(WINDOWS_BUILD)

# make fuzz TARGET=analysis SECONDS=600
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTARNOQUELL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD)
	./scripts/fuzz $(FUZZ_BUILD) $(TARGET) $(SECONDS)

format:
	git ls-files '*.cc' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(FUZZ_BUILD)
