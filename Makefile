# The front door: `make demo` and `make test` set up everything they need first.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
SECONDS ?= 60

.PHONY: deps build demo test bench fuzz format clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD)

demo: build
	./scripts/demo $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure

bench: build
	./scripts/bench $(BUILD)

# make fuzz TARGET=analysis SECONDS=600
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTARNOQUELL_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD)
	./scripts/fuzz $(FUZZ_BUILD) $(TARGET) $(SECONDS)

format:
	git ls-files '*.cc' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
